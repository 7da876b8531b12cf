#include "lesson/scenario/scenario_runs.h"

#include "lesson/scenario/motion.h"

#include <algorithm>
#include <utility>

namespace lesson {
namespace {

constexpr int kLastMinute = graph::kLastMinute;
constexpr int kBsanLastMinute = 63;   // B-san is shown until minute 63
constexpr int kBsanSetsOff = 10;      // and waits at the park until minute 10
constexpr float kParkY = graph::kParkY;

} // namespace

ScenarioRuns::ScenarioRuns(RecordingView &view, PanelDrawing &drawing, StepClock &clock,
                           InitialScreen &initialScreen, StepOverlays &overlays, int maxDepth)
    : view_(view), drawing_(drawing), clock_(clock), initialScreen_(initialScreen), overlays_(overlays),
      maxDepth_(maxDepth)
{
}

void ScenarioRuns::run(Scenario scenario)
{
    if (clock_.ended())
        return;
    if (clock_.state().runsEnding) {
        // Clicked while the runs end, in the same pass of events as the
        // notice's button: it starts once they have.
        startAfterEnding_ = scenario;
        return;
    }
    if (depth_ >= maxDepth_) {
        showLimitNotice(true);
        return;
    }
    ++depth_;
    const bool automatic = isAutomatic(scenario);
    Run current{automatic ? Pace::automatic : Pace::manual, RunHistory(automatic), {}};
    switch (scenario) {
    case Scenario::asanAutomatic:
    case Scenario::asanManual: asanRun(current); break;
    case Scenario::bsanAutomatic:
    case Scenario::bsanManual: bsanRun(current); break;
    case Scenario::asanBsanAutomatic:
    case Scenario::asanBsanManual: asanBsanRun(current); break;
    case Scenario::busAutomatic:
    case Scenario::busManual: busRun(current); break;
    case Scenario::asanBusAutomatic:
    case Scenario::asanBusManual: asanBusRun(current); break;
    }
    --depth_;
    // A run has returned: there is room for the next one.
    showLimitNotice(false);
    if (clock_.state().runsEnding && depth_ == 0) {
        clock_.endRuns(false);
        initialScreen_.reset();
        if (const std::optional<Scenario> next = std::exchange(startAfterEnding_, std::nullopt))
            run(*next);
    }
}

void ScenarioRuns::endAll()
{
    showLimitNotice(false);
    if (depth_ == 0)
        initialScreen_.reset();
    else
        clock_.endRuns(true); // the outermost run shows the initial screen as it returns
}

void ScenarioRuns::showLimitNotice(bool shown)
{
    if (limitNoticeShown_ != shown)
        view_.setCueVisible(Cue::runLimit, shown);
    limitNoticeShown_ = shown;
}

void ScenarioRuns::wait(Run &run, Pace pace, int lastMinute)
{
    run.history.record({clock_.minute(), view_.record(), drawing_.traceCount(), run.points,
                        initialScreen_.screen()});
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
        view_.show(frame.scene);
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
    if (clock_.stopping())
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
