#pragma once

#include "lesson/base/panel_drawing.h"
#include "lesson/base/scene_keeper.h"
#include "lesson/base/scenario.h"
#include "lesson/scenario/initial_screen.h"
#include "lesson/scenario/motion.h"
#include "lesson/scenario/overlays.h"
#include "lesson/scenario/run_history.h"
#include "lesson/scenario/step_clock.h"

#include <optional>

namespace lesson {

// The ten scenarios. Each runs its whole animation inside its button's
// click, one step per minute with a wait between; a scenario clicked inside
// a wait runs nested inside the interrupted one, sharing the clock `minute`
// but with points of its own. A run that waits for the teacher can step
// back, minute by minute, to its first such wait; a manual run that has
// ended can be stepped back into, until anything else is drawn.
class ScenarioRuns {
public:
    // How deep runs may nest inside each other's waits, unless the shell
    // asks for less. Each level costs the stack a nested event dispatch,
    // and the shell sizes its stack for as many as it allows. A scenario
    // clicked at the limit starts nothing but shows the notice, until a run
    // returns or the notice's button ends them all.
    static constexpr int kMaxDepth = 1000;

    // `steps`: the window's problem, which changes only while no run is in
    // progress.
    ScenarioRuns(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock, InitialScreen &initialScreen,
                 StepOverlays &overlays, const ProblemSteps &steps, int maxDepth);

    void run(Scenario scenario);
    // Steps back into the manual run that ended last, if nothing has been
    // drawn or reset since: it waits at its last minute but one again, for
    // "次" or another step back, and then runs to its end as before. Tells
    // whether there was such a run.
    bool stepBackIntoEnded();
    int depth() const { return depth_; }
    // The notice's button: every run in progress returns at once, then the
    // initial screen is shown.
    void endAll();

private:
    enum class Pace { automatic, manual };

    // What one run carries from step to step.
    struct Run {
        Scenario scenario;
        Pace pace;
        RunHistory history;
        RunPoints points;
        // Stepped back into after its end: it takes up its loops at the
        // minute its history goes back to, skipping the reset and its start.
        bool resuming = false;
    };

    void go(Run &run);

    // A mover alone: the minutes before it sets off, then its steps.
    void soloRun(Run &run, int mover);
    // The problem's first mover with another, minute by minute until both
    // are done.
    void pairRun(Run &run, int first, int second);
    // One mover's part of a step with another: standing at its start until
    // it is drawn, then moving, its box `box` following it, and the time
    // guide's `top` raised to its point.
    void pairStep(Run &run, int mover, TextBox box, int minute, float &top);

    // Places a mover's figure and brings its trace, guide pair and name up
    // to date.
    void moveMover(Run &run, int mover, int minute, const MoverPosition &at);

    // Sets the loop's first minute; or, resuming, steps back into the run's
    // history, waits there, and steps on to the minute after.
    void enterLoop(Run &run, int firstMinute, int lastMinute);
    // A mover's previous point at the start of its run, unless resuming.
    static void setOff(Run &run, Figure mover, PointF at);

    // The test before every step, made against `minute` as it stands now:
    // a run nested inside a wait may have moved it.
    bool stepping(int lastMinute) const { return !clock_.stopping() && clock_.minute() <= lastMinute; }
    // The wait after a step, at the run's pace; a step back inside it shows
    // the minute before as it was first shown, and waits there.
    void wait(Run &run, Pace pace, int lastMinute);
    // The minute now, kept in the run's history. Out of the wait's own
    // frame: the frame's two scenes would otherwise stay on the stack at
    // every level of nesting, for as long as the wait lasts.
    [[gnu::noinline]] void recordFrame(Run &run);
    void showLimitNotice(bool shown);
    // The wait itself, at the frame the history shows now.
    void waitAtFrame(Run &run, Pace pace, int lastMinute);
    // The history's newest frame on the screen again.
    void showFrame(Run &run);

    SceneKeeper &view_;
    PanelDrawing &drawing_;
    StepClock &clock_;
    InitialScreen &initialScreen_;
    StepOverlays &overlays_;
    const ProblemSteps &steps_;
    const int maxDepth_;
    int depth_ = 0;
    bool limitNoticeShown_ = false;
    std::optional<Scenario> startAfterEnding_;
    std::optional<Run> ended_; // the manual run that ended last
};

} // namespace lesson
