#include "lesson/window/lesson.h"

#include "lesson/memo/memo_pen.h"
#include "lesson/scenario/scenario_runs.h"
#include "lesson/scenario/step_clock.h"
#include "lesson/base/graph_scale.h"
#include "lesson/window/layout.h"
#include "lesson/base/number_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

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

// The pause shows as the minute box taking the face of "次", the button that
// steps the held run: seen from the back row, and nothing moves.
Rgb pauseCue()
{
    const auto controls = LessonLayout::controls();
    const auto next = std::find_if(controls.begin(), controls.end(), [](const ControlEntry &entry) {
        return std::string_view(entry.name) == LessonLayout::kNextButton;
    });
    return next->back;
}

} // namespace

Lesson::Lesson(LessonView &view, EventPump &pump)
    : view_(view),
      clock_(std::make_unique<StepClock>(view, pump, state_)),
      memo_(std::make_unique<MemoPen>(view, state_)),
      runs_(std::make_unique<ScenarioRuns>(view, *clock_, state_, [this] { reset(); }))
{
}

Lesson::~Lesson() = default;

void Lesson::load()
{
    view_.setText(TextBox::minute, "0");
    // Horizontal grid lines every 1000 m, then vertical ones every 10
    // minutes; the first of each is an axis, a pixel wider.
    // The horizontal lines run on 20 pixels past minute 80, the vertical
    // ones 30 pixels above 4000 m.
    const float left = graph::x(graph::kFirstMinute);
    const float right = graph::x(graph::kLastMinute) + 20;
    const float bottom = graph::y(0);
    const float top = graph::y(graph::kRoadMetres) - 30;
    for (int k = 0; k <= 4; ++k) {
        const int index = k + 1;
        const float y = graph::y(1000 * k);
        view_.addGridLine(index);
        view_.setGridLineEnds(index, {left, y}, {right, y});
        view_.setGridLineVisible(index, true);
    }
    for (int k = 0; k <= 8; ++k) {
        const int index = k + 6;
        const float x = graph::x(10 * k);
        view_.addGridLine(index);
        view_.setGridLineEnds(index, {x, bottom}, {x, top});
        view_.setGridLineVisible(index, true);
    }
    view_.setGridLineWidth(1, 3);
    view_.setGridLineWidth(6, 3);
    reset();
}

void Lesson::axislabels()
{
    view_.clearPanel();
    view_.printOnPanel(kTimeZeroLabel, kTimeLabelPoints, "0");
    for (int k = 1; k <= 8; ++k) {
        const PointF under{float(graph::x(10 * k)), kTimeZeroLabel.y};
        view_.printOnPanel(under, kTimeLabelPoints, std::to_string(10 * k), true);
    }
    // Each distance label's top 15 pixels above its grid line.
    for (int k = 1; k <= 4; ++k)
        view_.printOnPanel({0, float(graph::y(1000 * k) - 15)}, 21, numberText(1000 * k));
    view_.printOnPanel({35, 5}, 16, "(m)");
    view_.printOnPanel({640, 480}, 16, "(分)");
}

void Lesson::reset()
{
    axislabels();
    state_.stepReleased = true;
    clock_->setNextEnabled(false);

    view_.setFigureTop(Figure::bsan, 104);
    view_.setFigureTop(Figure::asan, 104);
    view_.setFigureTop(Figure::bus, 504);
    view_.setText(TextBox::minute, "0");

    view_.setTextTop(TextBox::timeValue, kParkedTop);
    view_.setTextLeft(TextBox::timeValue, 160);
    view_.setTextTop(TextBox::distance, kParkedTop);
    view_.setTextTop(TextBox::secondDistance, kParkedTop);

    for (const LineRest &rest : kMapGuideRests)
        view_.setLineEnds(rest.line, rest.from, rest.to);
    for (const LineRest &rest : kPanelGuideRests)
        view_.setLineEnds(rest.line, rest.from, rest.to);

    // The simulation box shows or hides the figures and the map's guides.
    const bool simulation = view_.isChecked(Check::simulation);
    for (Figure figure : {Figure::bsan, Figure::asan, Figure::bus})
        view_.setFigureVisible(figure, simulation);
    for (const LineRest &rest : kMapGuideRests)
        view_.setLineVisible(rest.line, simulation);

    memo_->reset();
}

void Lesson::simulationToggled()
{
    reset();
    // With the figures off, the graph trace is switched on.
    if (!view_.isChecked(Check::simulation))
        view_.setChecked(Check::trace, true);
}

void Lesson::quit()
{
    // A second quit (closing the window while the first unwinds) must not
    // overwrite the status.
    if (state_.quitting)
        return;
    state_.quitting = true;
    state_.exitStatus = 0;
    view_.closeWindow();
}

void Lesson::next() { clock_->releaseStep(); }

void Lesson::togglePause()
{
    if (state_.quitting)
        return;
    state_.paused = !state_.paused;
    view_.setTextBack(TextBox::minute, state_.paused ? std::optional<Rgb>(pauseCue()) : std::nullopt);
    clock_->showNext();
}

void Lesson::start(Scenario scenario) { runs_->run(scenario); }

int Lesson::runDepth() const { return runs_->depth(); }

void Lesson::toggleMemo() { memo_->toggleMemo(); }

void Lesson::choosePen(int index) { memo_->choosePen(index); }

void Lesson::penPressed(float x, float y) { memo_->mouseDown(x, y); }

void Lesson::penMoved(float x, float y) { memo_->mouseMove(x, y); }

void Lesson::penReleased() { memo_->mouseUp(); }

} // namespace lesson
