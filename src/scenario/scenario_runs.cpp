/*
 * Plays each scenario as a loop over minutes: it resets the form, then for each minute works out
 * the movers' positions, hands them to the overlays and waits before the next one. The minute
 * lives in the shared form state, which the loops, the manual wait and a run started inside a wait
 * all use. Each run keeps its traces' previous points to itself.
 */
#include "scenario/scenario_runs.h"

#include "scenario/motion.h"
#include "window/lesson.h"

#include <utility>

namespace lesson {
namespace {

constexpr int kLastMinute = 80;
constexpr int kBsanLastMinute = 63;   // B-san is shown until minute 63
constexpr int kBsanSetsOff = 10;      // and waits at the park until minute 10
constexpr float kParkY = 40;          // the 4000 m row of the graph

} // namespace

ScenarioRuns::ScenarioRuns(LessonView &view, StepClock &clock, FormState &state,
                           std::function<void()> reset)
    : view_(view), clock_(clock), state_(state), overlays_(view), reset_(std::move(reset))
{
}

// Runs can nest: one started during another's wait goes to its end before the outer one continues.
// At kMaxDepth, or once the lesson is quitting, a request is dropped; that return comes before
// depth_ is raised, so the count stays balanced.
void ScenarioRuns::run(Scenario scenario)
{
    if (state_.quitting || depth_ >= kMaxDepth)
        return;
    ++depth_;
    switch (scenario) {
    case Scenario::a1: asanRun(Pace::automatic); break;
    case Scenario::a2: asanRun(Pace::manual); break;
    case Scenario::b1: bsanRun(Pace::automatic); break;
    case Scenario::b2: bsanRun(Pace::manual); break;
    case Scenario::ab1: asanBsanRun(Pace::automatic); break;
    case Scenario::ab2: asanBsanRun(Pace::manual); break;
    case Scenario::bus1: busRun(Pace::automatic); break;
    case Scenario::bus2: busRun(Pace::manual); break;
    case Scenario::abus1: asanBusRun(Pace::automatic); break;
    case Scenario::abus2: asanBusRun(Pace::manual); break;
    }
    --depth_;
}

void ScenarioRuns::wait(Pace pace, int lastMinute)
{
    if (pace == Pace::automatic)
        clock_.automaticWait();
    else
        clock_.manualWait(state_.minute, lastMinute);
}

void ScenarioRuns::asanRun(Pace pace)
{
    reset_();
    // Starting from minute 0's point, (70, 40), gives the first trace no length instead of a line
    // from elsewhere.
    PointF asanPrevious = asanAt(0).point;
    for (state_.minute = 0; stepping(kLastMinute); stepOn()) {
        // Read once per step, so that figure, trace and values all belong to the same minute.
        const int m = state_.minute;
        overlays_.showMinute(m);
        const MoverPosition asan = asanAt(m);
        overlays_.placeFigure(kAsanControls, asan);
        overlays_.trace(asanPrevious, asan.point);
        overlays_.positionGuides(kAsanControls, asan.point);
        overlays_.timeGuide(m, asan.point.y);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::text3, asan.metres, asan.point.y);
        wait(pace, kLastMinute);
    }
}

void ScenarioRuns::bsanRun(Pace pace)
{
    reset_();
    // B-san waits at the park: only the clock and the values change, and
    // these minutes pass at the automatic pace in both B-san runs.
    for (state_.minute = 0; stepping(kBsanSetsOff - 1); stepOn()) {
        const int m = state_.minute;
        overlays_.showMinute(m);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::text3, 4000, kParkY);
        clock_.automaticWait();
    }
    // Without this return the code below would set the minute to 10 after the lesson began to
    // quit.
    if (state_.quitting)
        return;

    // bsanAt has no case for the waiting minutes: at minute 0 it would give y -35, above the
    // park's row at 40, so the walk starts from minute 10's (140, 40).
    PointF bsanPrevious = bsanAt(kBsanSetsOff).point;
    for (state_.minute = kBsanSetsOff; stepping(kBsanLastMinute); stepOn()) {
        const int m = state_.minute;
        overlays_.showMinute(m);
        const MoverPosition bsan = bsanAt(m);
        overlays_.placeFigure(kBsanControls, bsan);
        overlays_.trace(bsanPrevious, bsan.point);
        overlays_.positionGuides(kBsanControls, bsan.point);
        overlays_.timeGuide(m, bsan.point.y);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::text3, bsan.metres, bsan.point.y);
        wait(pace, kBsanLastMinute);
    }
}

void ScenarioRuns::asanBsanRun(Pace pace)
{
    reset_();
    PointF asanPrevious = asanAt(0).point;
    // Held at (140, 40) until B-san walks, so its first trace, at minute 11, runs from there to
    // (147, 47.5).
    PointF bsanPrevious = bsanAt(kBsanSetsOff).point;
    for (state_.minute = 0; stepping(kLastMinute); stepOn()) {
        const int m = state_.minute;
        overlays_.showMinute(m);
        const MoverPosition asan = asanAt(m);
        overlays_.placeFigure(kAsanControls, asan);
        overlays_.trace(asanPrevious, asan.point);
        float guideTop = asan.point.y;
        overlays_.positionGuides(kAsanControls, asan.point);
        overlays_.distanceValue(TextBox::text3, asan.metres, asan.point.y);
        // Minute 10 writes nothing here, so the 4000 of minute 9 stays, which is also B-san's
        // distance at minute 10.
        if (m < kBsanSetsOff)
            overlays_.distanceValue(TextBox::text4, 4000, kParkY);
        // At minute 10 B-san still stands at the park; it walks from 11 on.
        if (m > kBsanSetsOff && m <= kBsanLastMinute) {
            const MoverPosition bsan = bsanAt(m);
            overlays_.placeFigure(kBsanControls, bsan);
            overlays_.trace(bsanPrevious, bsan.point);
            // y grows downwards, so the smaller one is the higher point, and the time guide must
            // start there to pass both. At minute 20 A-san is at 140 and B-san at 115, so it
            // starts at 115.
            if (guideTop > bsan.point.y)
                guideTop = bsan.point.y;
            overlays_.positionGuides(kBsanControls, bsan.point);
            overlays_.distanceValue(TextBox::text4, bsan.metres, bsan.point.y);
        }
        overlays_.timeGuide(m, guideTop);
        overlays_.timeValue(m);
        wait(pace, kLastMinute);
    }
}

void ScenarioRuns::busRun(Pace pace)
{
    reset_();
    // The bus starts at the station, so this is (70, 440), the bottom row.
    PointF busPrevious = busAt(0).point;
    for (state_.minute = 0; stepping(kLastMinute); stepOn()) {
        const int m = state_.minute;
        overlays_.showMinute(m);
        const MoverPosition bus = busAt(m);
        overlays_.placeFigure(kBusControls, bus);
        overlays_.trace(busPrevious, bus.point);
        overlays_.positionGuides(kBusControls, bus.point);
        overlays_.timeGuide(m, bus.point.y);
        overlays_.timeValue(m);
        overlays_.distanceValue(TextBox::text3, bus.metres, bus.point.y);
        wait(pace, kLastMinute);
    }
}

void ScenarioRuns::asanBusRun(Pace pace)
{
    reset_();
    PointF asanPrevious = asanAt(0).point;
    PointF busPrevious = busAt(0).point;
    for (state_.minute = 0; stepping(kLastMinute); stepOn()) {
        const int m = state_.minute;
        overlays_.showMinute(m);
        const MoverPosition asan = asanAt(m);
        overlays_.placeFigure(kAsanControls, asan);
        overlays_.trace(asanPrevious, asan.point);
        float guideTop = asan.point.y;
        overlays_.positionGuides(kAsanControls, asan.point);
        overlays_.distanceValue(TextBox::text3, asan.metres, asan.point.y);
        const MoverPosition bus = busAt(m);
        overlays_.placeFigure(kBusControls, bus);
        overlays_.trace(busPrevious, bus.point);
        overlays_.positionGuides(kBusControls, bus.point);
        overlays_.distanceValue(TextBox::text4, bus.metres, bus.point.y);
        // At minute 10 A-san's 90 is above the bus's 240 and stays; at minute 20 the bus's 40
        // replaces A-san's 140. They meet at minute 16, both at 120.
        if (guideTop > bus.point.y)
            guideTop = bus.point.y;
        overlays_.timeGuide(m, guideTop);
        overlays_.timeValue(m);
        wait(pace, kLastMinute);
    }
}

} // namespace lesson
