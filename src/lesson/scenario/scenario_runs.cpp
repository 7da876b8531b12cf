#include "lesson/scenario/scenario_runs.h"

#include "lesson/scenario/motion.h"

#include <algorithm>

namespace lesson {
namespace {

constexpr int kLastMinute = graph::kLastMinute;
constexpr int kBsanLastMinute = 63;   // B-san is shown until minute 63
constexpr int kBsanSetsOff = 10;      // and waits at the park until minute 10
constexpr float kParkY = graph::kParkY;

} // namespace

ScenarioRuns::ScenarioRuns(LessonView &view, PanelDrawing &drawing, StepClock &clock,
                           InitialScreen &initialScreen)
    : clock_(clock), initialScreen_(initialScreen), overlays_(view, drawing)
{
}

void ScenarioRuns::run(Scenario scenario)
{
    if (clock_.ended() || depth_ >= kMaxDepth)
        return;
    ++depth_;
    switch (scenario) {
    case Scenario::asanAutomatic: asanRun(Pace::automatic); break;
    case Scenario::asanManual: asanRun(Pace::manual); break;
    case Scenario::bsanAutomatic: bsanRun(Pace::automatic); break;
    case Scenario::bsanManual: bsanRun(Pace::manual); break;
    case Scenario::asanBsanAutomatic: asanBsanRun(Pace::automatic); break;
    case Scenario::asanBsanManual: asanBsanRun(Pace::manual); break;
    case Scenario::busAutomatic: busRun(Pace::automatic); break;
    case Scenario::busManual: busRun(Pace::manual); break;
    case Scenario::asanBusAutomatic: asanBusRun(Pace::automatic); break;
    case Scenario::asanBusManual: asanBusRun(Pace::manual); break;
    }
    --depth_;
}

void ScenarioRuns::wait(Pace pace, int lastMinute)
{
    if (pace == Pace::automatic)
        clock_.automaticWait();
    else
        clock_.manualWait(clock_.minute(), lastMinute);
}

void ScenarioRuns::moveMover(const MoverControls &mover, const MoverPosition &at, PointF &previous)
{
    overlays_.placeFigure(mover, at);
    overlays_.trace(previous, at.point);
    overlays_.positionGuides(mover, at.point);
}

void ScenarioRuns::soloLoop(const MoverControls &mover, MoverPosition (*law)(int), int firstMinute,
                            int lastMinute, Pace pace)
{
    PointF previous = law(firstMinute).point;
    for (clock_.setMinute(firstMinute); stepping(lastMinute); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition at = law(m);
        moveMover(mover, at, previous);
        // Alone, the mover's distance comes after the time guide and value.
        overlays_.timeGuide(m, at.point.y);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::distance, at.metres, at.point.y);
        wait(pace, lastMinute);
    }
}

template <class SecondMover>
void ScenarioRuns::asanWithLoop(Pace pace, SecondMover secondMover)
{
    PointF asanPrevious = asanAt(0).point;
    for (clock_.setMinute(0); stepping(kLastMinute); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition asan = asanAt(m);
        moveMover(kAsanControls, asan, asanPrevious);
        overlays_.distanceValue(TextBox::distance, asan.metres, asan.point.y);
        // The time guide starts at the upper of the two points; with two
        // movers it and the time value come last.
        float guideTop = asan.point.y;
        secondMover(m, guideTop);
        overlays_.timeGuide(m, guideTop);
        overlays_.timeValue(m);
        wait(pace, kLastMinute);
    }
}

void ScenarioRuns::asanRun(Pace pace)
{
    initialScreen_.reset();
    soloLoop(kAsanControls, asanAt, 0, kLastMinute, pace);
}

void ScenarioRuns::bsanRun(Pace pace)
{
    initialScreen_.reset();
    // B-san waits at the park: only the clock and the values change, and
    // these minutes pass at the automatic pace in both B-san runs.
    for (clock_.setMinute(0); stepping(kBsanSetsOff - 1); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::distance, graph::kRoadMetres, kParkY);
        clock_.automaticWait();
    }
    if (clock_.ended())
        return;
    soloLoop(kBsanControls, bsanAt, kBsanSetsOff, kBsanLastMinute, pace);
}

void ScenarioRuns::busRun(Pace pace)
{
    initialScreen_.reset();
    soloLoop(kBusControls, busAt, 0, kLastMinute, pace);
}

void ScenarioRuns::asanBsanRun(Pace pace)
{
    initialScreen_.reset();
    PointF bsanPrevious = bsanAt(kBsanSetsOff).point;
    asanWithLoop(pace, [&](int m, float &guideTop) {
        if (m < kBsanSetsOff)
            overlays_.distanceValue(TextBox::secondDistance, graph::kRoadMetres, kParkY);
        // At minute 10 B-san still stands at the park; it walks from 11 on
        // and is left where minute 63 put it.
        if (m > kBsanSetsOff && m <= kBsanLastMinute) {
            const MoverPosition bsan = bsanAt(m);
            moveMover(kBsanControls, bsan, bsanPrevious);
            guideTop = std::min(guideTop, bsan.point.y);
            overlays_.distanceValue(TextBox::secondDistance, bsan.metres, bsan.point.y);
        }
    });
}

void ScenarioRuns::asanBusRun(Pace pace)
{
    initialScreen_.reset();
    PointF busPrevious = busAt(0).point;
    asanWithLoop(pace, [&](int m, float &guideTop) {
        const MoverPosition bus = busAt(m);
        moveMover(kBusControls, bus, busPrevious);
        overlays_.distanceValue(TextBox::secondDistance, bus.metres, bus.point.y);
        guideTop = std::min(guideTop, bus.point.y);
    });
}

} // namespace lesson
