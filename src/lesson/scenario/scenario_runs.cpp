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

ScenarioRuns::ScenarioRuns(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock,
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
    switch (run.scenario) {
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

void ScenarioRuns::moveMover(Run &run, const MoverControls &mover, const MoverPosition &at)
{
    PointF &previous = run.points.previous[std::size_t(mover.figure)];
    overlays_.placeFigure(mover, at);
    overlays_.trace(previous, at.point);
    overlays_.positionGuides(mover, at.point);
    run.points.tips[std::size_t(mover.figure)].extend(at.point);
}

void ScenarioRuns::soloLoop(Run &run, const MoverControls &mover, MoverPosition (*law)(int), int firstMinute,
                            int lastMinute)
{
    setOff(run, mover.figure, law(firstMinute).point);
    for (enterLoop(run, firstMinute, lastMinute); stepping(lastMinute); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition at = law(m);
        moveMover(run, mover, at);
        overlays_.showHeads(run.points.tips, m);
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
    setOff(run, Figure::asan, asanAt(0).point);
    for (enterLoop(run, 0, kLastMinute); stepping(kLastMinute); clock_.stepOn()) {
        const int m = clock_.minute();
        overlays_.showMinute(m);
        const MoverPosition asan = asanAt(m);
        moveMover(run, kAsanControls, asan);
        overlays_.distanceValue(TextBox::distance, asan.metres, asan.point.y);
        // The time guide starts at the upper of the two points; with two
        // movers it and the time value come last.
        float guideTop = asan.point.y;
        secondMover(m, guideTop);
        overlays_.showHeads(run.points.tips, m);
        overlays_.timeGuide(m, guideTop);
        overlays_.timeValue(m);
        wait(run, run.pace, kLastMinute);
    }
}

void ScenarioRuns::asanRun(Run &run)
{
    soloLoop(run, kAsanControls, asanAt, 0, kLastMinute);
}

void ScenarioRuns::bsanRun(Run &run)
{
    // B-san waits at the park: only the clock and the values change, and
    // these minutes pass at the automatic pace in both B-san runs. Stepped
    // back into, the run is past them: it never waits for the teacher there.
    for (clock_.setMinute(0); !run.resuming && stepping(kBsanSetsOff - 1); clock_.stepOn()) {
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
    soloLoop(run, kBusControls, busAt, 0, kLastMinute);
}

void ScenarioRuns::asanBsanRun(Run &run)
{
    setOff(run, Figure::bsan, bsanAt(kBsanSetsOff).point);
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
    setOff(run, Figure::bus, busAt(0).point);
    asanWithLoop(run, [&](int m, float &guideTop) {
        const MoverPosition bus = busAt(m);
        moveMover(run, kBusControls, bus);
        overlays_.distanceValue(TextBox::secondDistance, bus.metres, bus.point.y);
        guideTop = std::min(guideTop, bus.point.y);
    });
}

} // namespace lesson
