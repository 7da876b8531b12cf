#pragma once

#include "lesson/base/command.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/base/recording_view.h"
#include "lesson/base/view.h"
#include "lesson/memo/memo_pen.h"
#include "lesson/scenario/overlays.h"
#include "lesson/scenario/step_clock.h"

#include <memory>

namespace lesson {

class InitialScreen;
class ScenarioRuns;

// The lesson window's behaviour. The shells hand every command of a
// control, a key or the pen to handle(); everything the lesson shows goes
// back through LessonView.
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

    // The one entry of every command. A scenario runs its whole animation
    // inside the call and returns when it has ended; once the lesson has
    // ended, a command does nothing.
    void handle(const Command &command);

    // What handle() does for each command, by name, for the tests.
    void reset();
    void simulationToggled();
    // "終了": ends the program, also from inside any depth of nested waits.
    void quit();
    // "次": releases the manual wait; while paused it steps one minute.
    void next();
    // P and the Pause key: holds every automatic wait, at any depth, until
    // pressed again. Allowed with no run going (the next automatic run then
    // holds after its first minute); a reset leaves it on; manual waits go
    // on waiting for "次" as ever. "次" stays enabled while paused.
    void togglePause();
    void start(Scenario scenario);
    void toggleMemo();
    void choosePen(int index);
    // Mouse (any button), finger or pen on the graph panel, in panel pixels
    // as delivered.
    void penPressed(float x, float y, bool straight = false);
    void penMoved(float x, float y);
    void penReleased();
    // PageUp: the innermost waiting run one minute back, if it can go.
    void stepBack();
    // H: the trace hidden, then shown again as it stands.
    void toggleTrace();
    // L: each line's name at its head.
    void toggleLineNames();

    bool quitting() const { return clock_.ended(); }
    int exitStatus() const { return exitStatus_; }
    bool paused() const { return clock_.paused(); }
    bool tracesShown() const { return drawing_.tracesShown(); }
    bool lineNamesShown() const { return overlays_.namesShown(); }
    // How many runs are in progress, nested inside each other's waits.
    int runDepth() const;

    const StepClock::State &clockState() const { return clock_.state(); }
    const MemoPen::State &penState() const { return memo_.state(); }
    // What the panel's persistent drawing holds, for a shell to draw again.
    const PanelDrawing &drawing() const { return drawing_; }

private:
    RecordingView view_;
    PanelDrawing drawing_;
    StepClock clock_;
    MemoPen memo_;
    StepOverlays overlays_;
    std::unique_ptr<InitialScreen> initialScreen_;
    std::unique_ptr<ScenarioRuns> runs_;
    int exitStatus_ = 0;
};

} // namespace lesson
