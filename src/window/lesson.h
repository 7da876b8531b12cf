#pragma once

#include "form_state.h"
#include "view.h"

#include <memory>

namespace lesson {

class StepClock;
class ScenarioRuns;
class MemoPen;

enum class Scenario { a1, a2, b1, b2, ab1, ab2, bus1, bus2, abus1, abus2 };
inline constexpr int kScenarioCount = 10;

enum class MouseButton { left = 1, right = 2, middle = 4 };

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

    // syoki: the initial-screen reset.
    void syokiClick();
    void simClick();
    // end: ends the program, also from inside any depth of nested waits.
    // Closing the window by its title bar does the same.
    void endClick();

    void tugiheClick();
    // Runs the whole animation inside the click; returns when it has ended.
    void scenarioClick(Scenario scenario);

    void command5Click();
    void option1Click(int index);

    // Mouse on gamen, in panel pixels as delivered.
    void gamenMouseDown(MouseButton button, int shift, float x, float y);
    void gamenMouseMove(MouseButton button, int shift, float x, float y);
    void gamenMouseUp(MouseButton button, int shift, float x, float y);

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
