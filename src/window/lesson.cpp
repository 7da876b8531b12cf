#include "window/lesson.h"

#include "memo/memo_pen.h"
#include "scenario/scenario_runs.h"
#include "scenario/step_clock.h"
#include "window/number_text.h"

#include <array>
#include <string>

namespace lesson {
namespace {

// The time axis's labels as one line: 0 to 80 in steps of 10, spaced by
// these runs of blanks so that each number stands under its grid line.
std::string timeLabels()
{
    constexpr std::array<int, 8> blanks{6, 4, 4, 5, 4, 4, 4, 5};
    std::string text = "0";
    for (std::size_t i = 0; i < blanks.size(); ++i)
        text += std::string(std::size_t(blanks[i]), ' ') + std::to_string(10 * (i + 1));
    return text;
}

struct LineRest {
    Line line;
    PointF from, to;
};

// Where the reset parks the guides: the map's guides as colour keys under
// the name tags, the panel's below its lower edge, out of sight.
constexpr std::array<LineRest, 3> kMapGuideRests{{
    {Line::line4_0, {135, 648}, {165, 648}},
    {Line::line3_0, {200, 648}, {230, 648}},
    {Line::line5_0, {255, 648}, {285, 648}},
}};
constexpr std::array<LineRest, 4> kPanelGuideRests{{
    {Line::line3_1, {8, 520}, {32, 520}},
    {Line::line4_1, {40, 520}, {64, 520}},
    {Line::line5_1, {72, 520}, {96, 520}},
    {Line::line6, {104, 520}, {128, 520}},
}};

constexpr float kParkedTop = 512; // below the panel's inside, which ends at 501

} // namespace

Lesson::Lesson(LessonView &view, EventPump &pump)
    : view_(view),
      clock_(std::make_unique<StepClock>(view, pump, state_)),
      memo_(std::make_unique<MemoPen>(view, state_)),
      runs_(std::make_unique<ScenarioRuns>(view, *clock_, state_, [this] { syokiClick(); }))
{
}

Lesson::~Lesson() = default;

void Lesson::load()
{
    view_.setText(TextBox::text1, "0");
    // Horizontal grid lines every 1000 m, then vertical ones every 10
    // minutes; the first of each is an axis, a pixel wider.
    for (int k = 0; k <= 4; ++k) {
        const int index = k + 1;
        const auto y = float(440 - 100 * k);
        view_.addGridLine(index);
        view_.setGridLineEnds(index, {70, y}, {650, y});
        view_.setGridLineVisible(index, true);
    }
    for (int k = 0; k <= 8; ++k) {
        const int index = k + 6;
        const auto x = float(70 * k + 70);
        view_.addGridLine(index);
        view_.setGridLineEnds(index, {x, 440}, {x, 10});
        view_.setGridLineVisible(index, true);
    }
    view_.setGridLineWidth(1, 3);
    view_.setGridLineWidth(6, 3);
    syokiClick();
}

void Lesson::axislabels()
{
    view_.clearPanel();
    view_.printOnPanel({50, 445}, 23, timeLabels());
    for (int k = 1; k <= 4; ++k)
        view_.printOnPanel({0, float(425 - 100 * k)}, 21, numberText(1000 * k));
    view_.printOnPanel({35, 5}, 16, "(m)");
    view_.printOnPanel({640, 480}, 16, "(分)");
}

void Lesson::syokiClick()
{
    axislabels();
    state_.stepflag = 1;
    view_.setEnabled(Control::tugihe, false);

    view_.setFigureTop(Figure::bsan, 104);
    view_.setFigureTop(Figure::asan, 104);
    view_.setFigureTop(Figure::bus, 504);
    view_.setText(TextBox::text1, "0");

    view_.setTextTop(TextBox::text2, kParkedTop);
    view_.setTextLeft(TextBox::text2, 160);
    view_.setTextTop(TextBox::text3, kParkedTop);
    view_.setTextTop(TextBox::text4, kParkedTop);

    for (const LineRest &rest : kMapGuideRests)
        view_.setLineEnds(rest.line, rest.from, rest.to);
    for (const LineRest &rest : kPanelGuideRests)
        view_.setLineEnds(rest.line, rest.from, rest.to);

    // The simulation box shows or hides the figures and the map's guides.
    const bool simulation = view_.checkValue(Check::sim) != 0;
    for (Figure figure : {Figure::bsan, Figure::asan, Figure::bus})
        view_.setFigureVisible(figure, simulation);
    for (const LineRest &rest : kMapGuideRests)
        view_.setLineVisible(rest.line, simulation);

    memo_->reset();
}

void Lesson::simClick()
{
    syokiClick();
    // With the figures off, the graph trace is switched on.
    if (view_.checkValue(Check::sim) == 0)
        view_.setCheckValue(Check::sen, 1);
}

void Lesson::endClick()
{
    // A second quit (closing the window while the first unwinds) must not
    // overwrite the status.
    if (state_.quitting)
        return;
    state_.quitting = true;
    state_.exitStatus = 0;
    view_.closeWindow();
}

void Lesson::tugiheClick() { clock_->tugiheClick(); }

void Lesson::scenarioClick(Scenario scenario) { runs_->run(scenario); }

int Lesson::runDepth() const { return runs_->depth(); }

void Lesson::command5Click() { memo_->command5Click(); }

void Lesson::option1Click(int index) { memo_->option1Click(index); }

void Lesson::gamenMouseDown(MouseButton, int, float x, float y) { memo_->mouseDown(x, y); }

void Lesson::gamenMouseMove(MouseButton, int, float x, float y) { memo_->mouseMove(x, y); }

void Lesson::gamenMouseUp(MouseButton, int, float, float) { memo_->mouseUp(); }

} // namespace lesson
