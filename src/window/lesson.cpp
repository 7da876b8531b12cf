#include "window/lesson.h"
#include "scenario/step_clock.h"
#include "scenario/scenario_runs.h"
#include "memo/memo_pen.h"
namespace lesson {
Lesson::Lesson(LessonView &view, EventPump &) : view_(view) {}
Lesson::~Lesson() = default;
void Lesson::load() {}
void Lesson::syokiClick() {}
void Lesson::simClick() {}
void Lesson::endClick() { state_.quitting = true; view_.closeWindow(); }
void Lesson::tugiheClick() {}
void Lesson::scenarioClick(Scenario) {}
void Lesson::command5Click() {}
void Lesson::option1Click(int) {}
void Lesson::gamenMouseDown(MouseButton, int, float, float) {}
void Lesson::gamenMouseMove(MouseButton, int, float, float) {}
void Lesson::gamenMouseUp(MouseButton, int, float, float) {}
int Lesson::runDepth() const { return 0; }
void Lesson::axislabels() {}
}
