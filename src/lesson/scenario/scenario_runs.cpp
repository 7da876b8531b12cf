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

ScenarioRuns::ScenarioRuns(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock,
                           InitialScreen &initialScreen, StepOverlays &overlays)
    : view_(view), drawing_(drawing), clock_(clock), initialScreen_(initialScreen), overlays_(overlays)
{
}

void ScenarioRuns::run(Scenario scenario)
{
    if (clock_.ended() || depth_ >= kMaxDepth)
        return;
    ++depth_;
    const bool automatic = isAutomatic(scenario);
    Run run{automatic ? Pace::automatic : Pace::manual, RunHistory(automatic), {}};
    switch (scenario) {
    case Scenario::asanAutomatic:
    case Scenario::asanManual: asanRun(run); break;
    case Scenario::bsanAutomatic:
    case Scenario::bsanManual: bsanRun(run); break;
    case Scenario::asanBsanAutomatic:
    case Scenario::asanBsanManual: asanBsanRun(run); break;
    case Scenario::busAutomatic:
    case Scenario::busManual: busRun(run); break;
    case Scenario::asanBusAutomatic:
    case Scenario::asanBusManual: asanBusRun(run); break;
    }
    --depth_;
}

void ScenarioRuns::wait(Run &run, Pace pace, int lastMinute)
{
    run.history.record({clock_.minute(), view_.scene(), drawing_.traceCount(), run.points,
                        initialScreen_.screen(), overlays_.placed()});
    for (;;) {
        const bool backAllowed = run.history.canStepBack(initialScreen_.screen());
        const StepClock::WaitEnd end = pace == Pace::automatic
                                           ? clock_.automaticWait(backAllowed)
                                           : clock_.manualWait(clock_.minute(), lastMinute, backAllowed);
        if (end.heldForTeacher && pace == Pace::manual)
            run.history.waitedForTeacher();
        // A reset inside the wait wiped what a step back would show again.
        if (end.backs == 0 || !run.history.canStepBack(initialScreen_.screen()))
            return;
        for (int i = 0; i < end.backs && run.history.canStepBack(initialScreen_.screen()); ++i)
            run.history.stepBack();
        const RunFrame &frame = run.history.current();
        clock_.setMinute(frame.minute);
        run.points = frame.points;
        showAgain(frame.scene, view_.scene());
        overlays_.showAgain(frame.placed);
        // Unticked, グラフ draws nothing, and so takes nothing back either.
        if (view_.isChecked(Check::trace))
            drawing_.keepTraces(frame.traces);
        overlays_.showHeads(run.points.heads, frame.minute);
    }
}

void ScenarioRuns::moveMover(Run &run, const MoverControls &mover, const MoverPosition &at)
{
    PointF &previous = run.points.previous[std::size_t(mover.figure)];
    overlays_.placeFigure(mover, at);
    overlays_.trace(previous, at.point);
    overlays_.positionGuides(mover, at.point);
    run.points.heads[std::size_t(mover.figure)] = at.point;
}

void ScenarioRuns::soloLoop(Run &run, const MoverControls &mover, MoverPosition (*law)(int), int firstMinute,
                            int lastMinute)
{
    run.points.previous[std::size_t(mover.figure)] = law(firstMinute).point;
    for (clock_.setMinute(firstMinute); stepping(lastMinute); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition at = law(m);
        moveMover(run, mover, at);
        overlays_.showHeads(run.points.heads, m);
        // Alone, the mover's distance comes after the time guide and value.
        overlays_.timeGuide(m, at.point.y);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::distance, at.metres, at.point.y);
        wait(run, run.pace, lastMinute);
    }
}

template <class SecondMover>
void ScenarioRuns::asanWithLoop(Run &run, SecondMover secondMover)
{
    run.points.previous[std::size_t(Figure::asan)] = asanAt(0).point;
    for (clock_.setMinute(0); stepping(kLastMinute); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition asan = asanAt(m);
        moveMover(run, kAsanControls, asan);
        overlays_.distanceValue(TextBox::distance, asan.metres, asan.point.y);
        // The time guide starts at the upper of the two points; with two
        // movers it and the time value come last.
        float guideTop = asan.point.y;
        secondMover(m, guideTop);
        overlays_.showHeads(run.points.heads, m);
        overlays_.timeGuide(m, guideTop);
        overlays_.timeValue(m);
        wait(run, run.pace, kLastMinute);
    }
}

void ScenarioRuns::asanRun(Run &run)
{
    initialScreen_.reset();
    soloLoop(run, kAsanControls, asanAt, 0, kLastMinute);
}

void ScenarioRuns::bsanRun(Run &run)
{
    initialScreen_.reset();
    // B-san waits at the park: only the clock and the values change, and
    // these minutes pass at the automatic pace in both B-san runs.
    for (clock_.setMinute(0); stepping(kBsanSetsOff - 1); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::distance, graph::kRoadMetres, kParkY);
        wait(run, Pace::automatic, kBsanSetsOff - 1);
    }
    if (clock_.ended())
        return;
    soloLoop(run, kBsanControls, bsanAt, kBsanSetsOff, kBsanLastMinute);
}

void ScenarioRuns::busRun(Run &run)
{
    initialScreen_.reset();
    soloLoop(run, kBusControls, busAt, 0, kLastMinute);
}

void ScenarioRuns::asanBsanRun(Run &run)
{
    initialScreen_.reset();
    run.points.previous[std::size_t(Figure::bsan)] = bsanAt(kBsanSetsOff).point;
    asanWithLoop(run, [&](int m, float &guideTop) {
        if (m < kBsanSetsOff)
            overlays_.distanceValue(TextBox::secondDistance, graph::kRoadMetres, kParkY);
        // At minute 10 B-san still stands at the park; it walks from 11 on
        // and is left where minute 63 put it.
        if (m > kBsanSetsOff && m <= kBsanLastMinute) {
            const MoverPosition bsan = bsanAt(m);
            moveMover(run, kBsanControls, bsan);
            guideTop = std::min(guideTop, bsan.point.y);
            overlays_.distanceValue(TextBox::secondDistance, bsan.metres, bsan.point.y);
        }
    });
}

void ScenarioRuns::asanBusRun(Run &run)
{
    initialScreen_.reset();
    run.points.previous[std::size_t(Figure::bus)] = busAt(0).point;
    asanWithLoop(run, [&](int m, float &guideTop) {
        const MoverPosition bus = busAt(m);
        moveMover(run, kBusControls, bus);
        overlays_.distanceValue(TextBox::secondDistance, bus.metres, bus.point.y);
        guideTop = std::min(guideTop, bus.point.y);
    });
}

} // namespace lesson
