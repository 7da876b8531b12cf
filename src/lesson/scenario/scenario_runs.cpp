#include "lesson/scenario/scenario_runs.h"

#include "lesson/scenario/motion.h"

#include <algorithm>
#include <utility>

namespace lesson {
namespace {

// The controls that show the problem's mover `k`.
MoverControls controlsOf(int mover)
{
    switch (figureOf(mover)) {
    case Figure::asan: return kAsanControls;
    case Figure::bsan: return kBsanControls;
    case Figure::bus: break;
    }
    return kBusControls;
}

} // namespace

ScenarioRuns::ScenarioRuns(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock,
                           InitialScreen &initialScreen, StepOverlays &overlays, const ProblemSteps &steps,
                           int maxDepth)
    : view_(view), drawing_(drawing), clock_(clock), initialScreen_(initialScreen), overlays_(overlays),
      steps_(steps), maxDepth_(maxDepth)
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
    // A problem of fewer movers has no button for the ones it lacks.
    const ScenarioMovers movers = moversOf(scenario);
    if (std::size_t(std::max(movers.first, movers.second)) >= steps_.movers.size())
        return;
    if (depth_ >= maxDepth_) {
        showLimitNotice(true);
        return;
    }
    const bool automatic = isAutomatic(scenario);
    Run run{scenario, automatic ? Pace::automatic : Pace::manual, RunHistory(automatic), {}};
    go(run);
}

bool ScenarioRuns::stepBackIntoEnded()
{
    if (clock_.stopping() || depth_ >= maxDepth_ || !ended_ || !ended_->history.canStepBack(initialScreen_.screen()))
        return false;
    Run run = std::move(*ended_);
    ended_.reset();
    run.resuming = true;
    go(run);
    return true;
}

void ScenarioRuns::go(Run &run)
{
    ++depth_;
    // A new run wipes the screen the last one ended on.
    if (!run.resuming) {
        ended_.reset();
        initialScreen_.reset();
    }
    const ScenarioMovers movers = moversOf(run.scenario);
    if (movers.second < 0)
        soloRun(run, movers.first);
    else
        pairRun(run, movers.first, movers.second);
    --depth_;
    // A run has returned: there is room for the next one.
    showLimitNotice(false);
    if (clock_.state().runsEnding) {
        if (depth_ > 0)
            return;
        clock_.endRuns(false);
        initialScreen_.reset();
        ended_.reset();
        if (const std::optional<Scenario> next = std::exchange(startAfterEnding_, std::nullopt))
            ScenarioRuns::run(*next);
        return;
    }
    // The run has ended as ever: the minute is one past its last, and a
    // wait it was started in goes on. Only what it drew stays open to a
    // step back, while nothing else draws.
    if (run.pace == Pace::manual && !clock_.ended())
        ended_ = std::move(run);
}

void ScenarioRuns::endAll()
{
    showLimitNotice(false);
    ended_.reset();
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
    // Something new is on the screen: no run that ended before can be
    // stepped back into.
    ended_.reset();
    overlays_.meetings().drawn(run.scenario, clock_.minute());
    recordFrame(run);
    waitAtFrame(run, pace, lastMinute);
}

void ScenarioRuns::recordFrame(Run &run)
{
    run.history.record({clock_.minute(), view_.scene(), drawing_.traceCount(), run.points,
                        initialScreen_.screen(), overlays_.placed()});
}

void ScenarioRuns::waitAtFrame(Run &run, Pace pace, int lastMinute)
{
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
        showFrame(run);
    }
}

void ScenarioRuns::showFrame(Run &run)
{
    const RunFrame &frame = run.history.current();
    clock_.setMinute(frame.minute);
    run.points = frame.points;
    showAgain(frame.scene, view_.scene());
    overlays_.showAgain(frame.placed);
    // Unticked, グラフ draws nothing, and so takes nothing back either.
    if (view_.isChecked(Check::trace))
        drawing_.keepTraces(frame.traces);
    overlays_.showHeads(run.points.tips, frame.minute);
    overlays_.meetings().drawn(run.scenario, frame.minute);
}

void ScenarioRuns::enterLoop(Run &run, int firstMinute, int lastMinute)
{
    if (!run.resuming) {
        clock_.setMinute(firstMinute);
        return;
    }
    run.resuming = false;
    run.history.stepBack();
    showFrame(run);
    waitAtFrame(run, run.pace, lastMinute);
    clock_.stepOn();
}

void ScenarioRuns::setOff(Run &run, Figure mover, PointF at)
{
    if (!run.resuming)
        run.points.previous[std::size_t(mover)] = at;
}

void ScenarioRuns::moveMover(Run &run, int mover, int minute, const MoverPosition &at)
{
    const MoverControls controls = controlsOf(mover);
    const std::size_t figure = std::size_t(controls.figure);
    PointF &previous = run.points.previous[figure];
    LineTip &tip = run.points.tips[figure];
    overlays_.placeFigure(controls, at);
    // Where the trip turns or stops between two minutes, its line does too.
    for (const PointF bend : steps_.movers[std::size_t(mover)].bendsBefore(minute)) {
        overlays_.trace(previous, bend);
        tip.extend(bend);
    }
    overlays_.trace(previous, at.point);
    overlays_.positionGuides(controls, at.point);
    tip.extend(at.point);
}

void ScenarioRuns::soloRun(Run &run, int mover)
{
    const MoverSteps &steps = steps_.movers[std::size_t(mover)];
    const int first = steps.firstMinute(), last = steps.lastMinute();
    const MoverPosition start = steps.atStart();
    if (first > 0) {
        // A mover that sets off late waits at its start: only the clock and
        // the values change, and these minutes pass at the automatic pace
        // in both of its runs. Stepped back into, the run is past them: it
        // never waits for the teacher there.
        for (clock_.setMinute(0); !run.resuming && stepping(first - 1); clock_.stepOn()) {
            const int m = clock_.minute();
            overlays_.showMinute(m);
            overlays_.timeValue(m);
            overlays_.distanceValue(TextBox::distance, start.metres, start.point.y);
            wait(run, Pace::automatic, first - 1);
        }
        if (clock_.stopping())
            return;
    }
    setOff(run, figureOf(mover), start.point);
    for (enterLoop(run, first, last); stepping(last); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition at = steps.at(m);
        moveMover(run, mover, m, at);
        overlays_.showHeads(run.points.tips, m);
        // Alone, the mover's distance comes after the time guide and value.
        overlays_.timeGuide(m, at.point.y);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::distance, at.metres, at.point.y);
        wait(run, run.pace, last);
    }
}

void ScenarioRuns::pairStep(Run &run, int mover, TextBox box, int minute, float &top)
{
    const MoverSteps &steps = steps_.movers[std::size_t(mover)];
    if (minute < steps.firstMinuteInPair()) {
        const MoverPosition start = steps.atStart();
        overlays_.distanceValue(box, start.metres, start.point.y);
        return;
    }
    // Once its trip is done, it is left where its last minute put it.
    if (minute > steps.lastMinute())
        return;
    const MoverPosition at = steps.at(minute);
    moveMover(run, mover, minute, at);
    overlays_.distanceValue(box, at.metres, at.point.y);
    top = std::min(top, at.point.y);
}

void ScenarioRuns::pairRun(Run &run, int first, int second)
{
    const MoverSteps &one = steps_.movers[std::size_t(first)], &other = steps_.movers[std::size_t(second)];
    const int last = std::max(one.lastMinute(), other.lastMinute());
    // Until one of them is drawn, nothing moves: those minutes pass at the
    // automatic pace.
    const int firstMoving = std::min(one.firstMinuteInPair(), other.firstMinuteInPair());
    setOff(run, figureOf(first), one.atStart().point);
    setOff(run, figureOf(second), other.atStart().point);
    for (enterLoop(run, 0, last); stepping(last); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        // The time guide starts at the upper of the two points; with two
        // movers it and the time value come last.
        float guideTop = float(graph::kStationY);
        pairStep(run, first, TextBox::distance, m, guideTop);
        pairStep(run, second, TextBox::secondDistance, m, guideTop);
        overlays_.showHeads(run.points.tips, m);
        overlays_.timeGuide(m, guideTop);
        overlays_.timeValue(m);
        wait(run, m < firstMoving ? Pace::automatic : run.pace, last);
    }
}

} // namespace lesson
