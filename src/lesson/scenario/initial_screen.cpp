#include "lesson/scenario/initial_screen.h"

#include "lesson/base/graph_scale.h"
#include "lesson/base/number_text.h"
#include "lesson/memo/memo_pen.h"
#include "lesson/scenario/overlays.h"
#include "lesson/scenario/step_clock.h"

#include <array>
#include <string>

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

} // namespace

InitialScreen::InitialScreen(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock, MemoPen &pen,
                             StepOverlays &overlays)
    : view_(view), drawing_(drawing), clock_(clock), pen_(pen), overlays_(overlays)
{
}

void InitialScreen::load()
{
    view_.setText(TextBox::minute, "0");
    makeGrid();
    reset();
}

void InitialScreen::makeGrid()
{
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
        view_.setGridLineEnds(index, {left, y}, {right, y});
        view_.setGridLineVisible(index, true);
    }
    for (int k = 0; k <= 8; ++k) {
        const int index = k + 6;
        const float x = graph::x(10 * k);
        view_.setGridLineEnds(index, {x, bottom}, {x, top});
        view_.setGridLineVisible(index, true);
    }
    view_.setGridLineWidth(1, 3);
    view_.setGridLineWidth(6, 3);
}

void InitialScreen::axisLabels()
{
    drawing_.clear();
    drawing_.print(kTimeZeroLabel, kTimeLabelPoints, "0");
    for (int k = 1; k <= 8; ++k) {
        const PointF under{float(graph::x(10 * k)), kTimeZeroLabel.y};
        drawing_.print(under, kTimeLabelPoints, std::to_string(10 * k), true);
    }
    // Each distance label's top 15 pixels above its grid line.
    for (int k = 1; k <= 4; ++k)
        drawing_.print({0, float(graph::y(1000 * k) - 15)}, 21, numberText(1000 * k));
    drawing_.print({35, 5}, 16, kDistanceUnit);
    drawing_.print({640, 480}, 16, kTimeUnit);
}

void InitialScreen::reset()
{
    axisLabels();
    clock_.reset();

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

    pen_.reset();
    overlays_.reset();
    ++screen_;
}

} // namespace lesson
