#include "lesson/scenario/initial_screen.h"

#include "lesson/base/graph_scale.h"
#include "lesson/base/number_text.h"
#include "lesson/memo/memo_pen.h"
#include "lesson/scenario/overlays.h"
#include "lesson/scenario/step_clock.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {
namespace {

// The time axis's labels, 5 pixels below it. The 0 stands left of the
// origin; 10 to 80 each stand centred under their grid lines, whatever the
// face's widths (blanks between them would only fit one face).
constexpr PointF kTimeZeroLabel{50, 445};
constexpr double kTimeLabelPoints = 23;

struct LineRest {
    Line line;
    PointF from, to;
};

// Where the reset parks the guides: the map's guides as colour keys under
// the name tags, the panel's below its lower edge, out of sight.
constexpr std::array<LineRest, 3> kMapGuideRests{{
    {Line::asanMapGuide, {135, 648}, {165, 648}},
    {Line::bsanMapGuide, {200, 648}, {230, 648}},
    {Line::busMapGuide, {255, 648}, {285, 648}},
}};
constexpr std::array<LineRest, 4> kPanelGuideRests{{
    {Line::bsanPanelGuide, {8, 520}, {32, 520}},
    {Line::asanPanelGuide, {40, 520}, {64, 520}},
    {Line::busPanelGuide, {72, 520}, {96, 520}},
    {Line::timeGuide, {104, 520}, {128, 520}},
}};

constexpr float kParkedTop = 512; // below the panel's inside, which ends at 501

InitialScreen::GridSteps gridStepsOf(const Problem &problem)
{
    const double across = graph::Scale::kAxisEndX - graph::kOriginX, up = graph::kStationY - graph::kParkY;
    return {int(gridStep(Exact(problem.minutes), across).convert_to<double>()),
            int(gridStep(problem.roadMetres, up).convert_to<double>())};
}

// A name's characters, one UTF-8 sequence each.
std::vector<std::string_view> charactersOf(std::string_view utf8)
{
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t next = i + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80)
            ++next;
        characters.push_back(utf8.substr(i, next - i));
        i = next;
    }
    return characters;
}

// A mover's button: its name, a name of two characters spaced to fill the
// button as 「バ　ス」; with the first mover, both names: 「Ａさん・バス」.
std::string buttonText(const Problem &problem, Scenario scenario)
{
    const ScenarioMovers movers = moversOf(scenario);
    if (std::size_t(std::max(movers.first, movers.second)) >= problem.movers.size())
        return {};
    const std::string &first = problem.movers[std::size_t(movers.first)].name;
    if (movers.second >= 0)
        return first + "・" + problem.movers[std::size_t(movers.second)].name;
    const std::vector<std::string_view> characters = charactersOf(first);
    if (characters.size() == 2)
        return std::string(characters[0]) + "　" + std::string(characters[1]);
    return first;
}

// A line's name: the mover's, without the 「さん」 the class calls a person by.
std::string lineName(std::string_view name)
{
    constexpr std::string_view kHonorific = "さん";
    if (name.size() > kHonorific.size() && name.ends_with(kHonorific))
        name.remove_suffix(kHonorific.size());
    return std::string(name);
}

} // namespace

InitialScreen::InitialScreen(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock, MemoPen &pen,
                             StepOverlays &overlays, const Problem &problem, const ProblemSteps &steps)
    : view_(view), drawing_(drawing), clock_(clock), pen_(pen), overlays_(overlays), problem_(problem),
      steps_(steps)
{
    for (int i = 0; i < kCaptionCount; ++i)
        captionsLaidOut_[std::size_t(i)] = view_.scene()[Caption(i)].at;
    gridLineWidth_ = view_.scene()[GridLine{kGridLineCount}].width;
}

void InitialScreen::load()
{
    view_.setText(TextBox::minute, "0");
    showProblem();
    reset();
}

void InitialScreen::showProblem()
{
    const auto at = [this](Caption caption) { return captionsLaidOut_[std::size_t(caption)]; };
    view_.setCaption(Caption::clock, problem_.clock, at(Caption::clock));
    view_.setCaption(Caption::topEnd, problem_.topEnd, at(Caption::topEnd));
    view_.setCaption(Caption::bottomEnd, problem_.bottomEnd, at(Caption::bottomEnd));
    std::array<std::string, kFigureCount> lineNames{};
    for (int k = 0; k < kFigureCount; ++k) {
        const Figure figure = figureOf(k);
        const std::string name = std::size_t(k) < problem_.movers.size() ? problem_.movers[std::size_t(k)].name : "";
        const std::vector<std::string_view> characters = charactersOf(name);
        // The bus's tag has two tall rows; three characters take the
        // walkers' three rows.
        const Figure rows = figure == Figure::bus && characters.size() == kTagRows ? Figure::asan : figure;
        for (int row = 0; row < kTagRows; ++row) {
            const PointF laidOut = at(tagCaption(figure, row));
            const PointF place{laidOut.x, at(tagCaption(rows, row)).y};
            view_.setCaption(tagCaption(figure, row),
                             std::size_t(row) < characters.size() ? characters[std::size_t(row)] : "", place);
        }
        lineNames[std::size_t(figure)] = lineName(name);
    }
    for (int i = 0; i < kScenarioCount; ++i)
        view_.setCaption(buttonCaption(Scenario(i)), buttonText(problem_, Scenario(i)), at(buttonCaption(Scenario(i))));
    overlays_.setProblem(steps_.scale, lineNames);
    grid_ = gridStepsOf(problem_);
    makeGrid();
}

void InitialScreen::makeGrid()
{
    // Horizontal grid lines at each step up the road, then vertical ones at
    // each step of the time axis; the first of each is an axis, a pixel
    // wider. The horizontal lines run on 20 pixels past the axis's last
    // minute, the vertical ones 30 pixels above the road's top end.
    const graph::Scale &scale = steps_.scale;
    const GridSteps &steps = grid_;
    const float left = scale.x(0);
    const float right = scale.x(problem_.minutes) + 20;
    const float bottom = scale.y(0);
    const float top = float(graph::kParkY) - 30;
    int index = 1;
    const auto gridLine = [&](PointF from, PointF to, bool axis) {
        if (index > kGridLineCount)
            return;
        view_.setGridLineEnds(index, from, to);
        view_.setGridLineWidth(index, axis ? 3 : gridLineWidth_);
        view_.setGridLineVisible(index, true);
        ++index;
    };
    for (int metres = 0; Exact(metres) <= problem_.roadMetres; metres += steps.metres) {
        const float y = scale.y(metres);
        gridLine({left, y}, {right, y}, metres == 0);
    }
    for (int minute = 0; minute <= problem_.minutes; minute += steps.minutes) {
        const float x = scale.x(minute);
        gridLine({x, bottom}, {x, top}, minute == 0);
    }
    for (; index <= kGridLineCount; ++index)
        view_.setGridLineVisible(index, false);
}

void InitialScreen::axisLabels()
{
    const graph::Scale &scale = steps_.scale;
    const GridSteps &steps = grid_;
    drawing_.clear();
    drawing_.print(kTimeZeroLabel, kTimeLabelPoints, "0");
    for (int minute = steps.minutes; minute <= problem_.minutes; minute += steps.minutes) {
        const PointF under{scale.x(minute), kTimeZeroLabel.y};
        drawing_.print(under, kTimeLabelPoints, std::to_string(minute), true);
    }
    // Each distance label's top 15 pixels above its grid line.
    for (int metres = steps.metres; Exact(metres) <= problem_.roadMetres; metres += steps.metres)
        drawing_.print({0, scale.y(metres) - 15}, 21, numberText(metres));
    drawing_.print({35, 5}, 16, kDistanceUnit);
    drawing_.print({640, 480}, 16, kTimeUnit);
}

void InitialScreen::reset()
{
    axisLabels();
    clock_.reset();

    // Each figure where its mover sets off.
    for (std::size_t k = 0; k < steps_.movers.size(); ++k)
        view_.setFigureTop(figureOf(int(k)), steps_.movers[k].atStart().top);
    view_.setText(TextBox::minute, "0");

    view_.setTextTop(TextBox::timeValue, kParkedTop);
    view_.setTextLeft(TextBox::timeValue, 160);
    view_.setTextTop(TextBox::distance, kParkedTop);
    view_.setTextTop(TextBox::secondDistance, kParkedTop);

    for (const LineRest &rest : kMapGuideRests)
        view_.setLineEnds(rest.line, rest.from, rest.to);
    for (const LineRest &rest : kPanelGuideRests)
        view_.setLineEnds(rest.line, rest.from, rest.to);

    // The simulation box shows or hides the figures and the map's guides;
    // a problem of fewer movers shows none of the ones it lacks.
    const bool simulation = view_.isChecked(Check::simulation);
    std::array<bool, kFigureCount> present{};
    for (std::size_t k = 0; k < steps_.movers.size(); ++k)
        present[std::size_t(figureOf(int(k)))] = true;
    for (Figure figure : {Figure::bsan, Figure::asan, Figure::bus})
        view_.setFigureVisible(figure, simulation && present[std::size_t(figure)]);
    for (const LineRest &rest : kMapGuideRests) {
        const Figure figure = rest.line == Line::asanMapGuide   ? Figure::asan
                              : rest.line == Line::bsanMapGuide ? Figure::bsan
                                                                : Figure::bus;
        view_.setLineVisible(rest.line, simulation && present[std::size_t(figure)]);
    }

    pen_.reset();
    overlays_.reset();
    ++screen_;
}

} // namespace lesson
