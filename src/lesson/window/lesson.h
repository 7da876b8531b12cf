#pragma once

#include "lesson/base/command.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/base/scene_keeper.h"
#include "lesson/base/view.h"
#include "lesson/memo/memo_pen.h"
#include "lesson/problem/problem.h"
#include "lesson/scenario/motion.h"
#include "lesson/scenario/narration.h"
#include "lesson/scenario/overlays.h"
#include "lesson/scenario/step_clock.h"

#include <memory>
#include <optional>

namespace lesson {

class InitialScreen;
class ScenarioRuns;

// The lesson window's behaviour. The shells hand every command of a
// control, a key or the pen to handle(); what the window shows is the
// lesson's Scene, handed to LessonView once a command is done and before
// every wait.
class Lesson {
public:
    // `maxRunDepth`: how deep scenario runs may nest in each other's waits,
    // as far as the shell's stack allows; 0 for as deep as the lesson goes.
    Lesson(LessonView &view, EventPump &pump, int maxRunDepth = 0);
    ~Lesson();
    Lesson(const Lesson &) = delete;
    Lesson &operator=(const Lesson &) = delete;

    // Start-up: the minute box, the grid, then the reset. Runs once,
    // before the window is first shown.
    void load();

    // The one entry of every command, the shells' and the tests' alike. A
    // scenario runs its whole animation inside the call and returns when it
    // has ended; once the lesson has ended, a command does nothing. The
    // window is shown the scene as the command left it.
    //
    // "終了" ends the program, also from inside any depth of nested waits.
    // "次" releases the manual wait; while paused it steps one minute.
    // P and the Pause key hold every automatic wait, at any depth, until
    // pressed again. Allowed with no run going (the next automatic run then
    // holds after its first minute); a reset leaves it on; manual waits go
    // on waiting for "次" as ever. "次" stays enabled while paused.
    // The pen's commands come in panel pixels as delivered.
    void handle(const Command &command);

    bool quitting() const { return clock_.ended(); }
    bool paused() const { return clock_.paused(); }
    bool tracesShown() const { return drawing_.tracesShown(); }
    bool lineNamesShown() const { return overlays_.namesShown(); }
    // Whether a press on a value box inside the panel is the pen's: in memo
    // mode the boxes are the panel's to draw on; else the teacher's, to
    // select and copy their figures.
    bool penDrawsOverValueBoxes() const { return memo_.state().memoMode; }
    // How many runs are in progress, nested inside each other's waits.
    int runDepth() const;

    const StepClock::State &clockState() const { return clock_.state(); }
    const MemoPen::State &penState() const { return memo_.state(); }
    // What the panel's persistent drawing holds, for a shell to draw again.
    const PanelDrawing &drawing() const { return drawing_; }
    const Scene &scene() const { return view_.scene(); }

    // The problem the window runs: the lesson's own until the teacher
    // starts another. useProblem() puts a checked problem in the window,
    // ending every run, at its initial screen; it returns once the runs
    // have.
    const Problem &problem() const { return problem_; }
    void useProblem(Problem problem);

    // Works out one more of what the runs ask for at each minute (where a
    // mover stands, the metres a screen reader hears), so that a first run
    // steps as cheaply as the next; false once nothing is left. For a
    // shell's idle moments, a small piece at a time.
    bool workAhead();

private:
    void simulationToggled();
    void toggleCheck(Check check);
    void quit();
    void togglePause();
    // L: the lines' names, then each with its 式, then neither.
    void cycleLineNames();
    // H: the trace hidden, then shown again as it stands.
    void toggleTrace();
    // PageUp: the innermost waiting run one minute back, if it can go; else
    // a manual run just ended back to its last minute but one.
    void stepBack();
    // The problem useProblem() was given, once no run is in progress.
    void takeNextProblem();
    // What a screen reader is told, brought up to date before the window shows the scene.
    void narrate(bool heardNext = true);
    Narration::Now narrationNow();

    Problem problem_;
    ProblemSteps steps_;
    std::optional<Problem> nextProblem_;
    SceneKeeper view_;
    PresentingPump pump_;
    Narration narration_;
    NarratingPump narratingPump_;
    PanelDrawing drawing_;
    StepClock clock_;
    MemoPen memo_;
    StepOverlays overlays_;
    std::unique_ptr<InitialScreen> initialScreen_;
    std::unique_ptr<ScenarioRuns> runs_;
};

} // namespace lesson
