#pragma once

#include "lesson/base/scenario.h"
#include "lesson/base/form_state.h"
#include "lesson/base/view.h"

#include <memory>

namespace lesson {

class StepClock;
class ScenarioRuns;
class MemoPen;

// The lesson window's behaviour, with every handler of its controls. The
// shell calls these from its widgets' signals and events; everything the
// handlers show goes back through LessonView.
class Lesson {
public:
    Lesson(LessonView &view, EventPump &pump);
    ~Lesson();
    Lesson(const Lesson &) = delete;
    Lesson &operator=(const Lesson &) = delete;

    // Form1's Load: pixel scale, Text1, the grid, then the reset. Runs once,
    // before the window is first shown.
    void load();

    // "初期画面": the initial-screen reset. Every scenario starts with it.
    void reset();
    // The simulation box was clicked: the reset shows or hides the figures.
    void simulationToggled();
    // "終了": ends the program, also from inside any depth of nested waits.
    // Closing the window by its title bar does the same.
    void quit();

    // "次": releases the manual wait; while paused it steps one minute.
    void next();
    // P and the Pause key: holds every automatic wait, at any depth, until
    // pressed again. Allowed with no run going (the next automatic run then
    // holds after its first minute); a reset leaves it on; manual waits go
    // on waiting for "次" as ever. "次" stays enabled while paused.
    void togglePause();
    bool paused() const { return state_.paused; }
    // A scenario button: runs the whole animation inside the click and
    // returns when it has ended.
    void start(Scenario scenario);

    // "メモ" and the pen buttons.
    void toggleMemo();
    void choosePen(int index);

    // Mouse (any button), finger or pen on the graph panel, in panel pixels
    // as delivered.
    void penPressed(float x, float y);
    void penMoved(float x, float y);
    void penReleased();

    bool quitting() const { return state_.quitting; }
    int exitStatus() const { return state_.exitStatus; }
    // How many runs are in progress, nested inside each other's waits.
    int runDepth() const;

    const FormState &state() const { return state_; }

private:
    void axislabels();

    LessonView &view_;
    FormState state_;
    std::unique_ptr<StepClock> clock_;
    std::unique_ptr<MemoPen> memo_;
    std::unique_ptr<ScenarioRuns> runs_;
};

} // namespace lesson
