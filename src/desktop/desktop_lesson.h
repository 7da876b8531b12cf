#pragma once

#include "lesson/window/lesson.h"
#include "desktop/lesson_window.h"
#include "desktop/qt_event_pump.h"
#include "desktop/problem_files.h"
#include "desktop/qt_lesson_view.h"

namespace lesson {

// The lesson on the desktop: the window, what the logic shows on it, the
// waits and the logic, wired together and loaded, not yet shown.
struct DesktopLesson {
    // The lesson waits through `customPump` when one is given, else through
    // the window's own event dispatch.
    explicit DesktopLesson(EventPump *customPump = nullptr);

    LessonWindow window;
    QtLessonView view{window};
    QtEventPump ownPump;
    EventPump &pump;
    Lesson lesson{view, pump};
    ProblemFiles files{window, lesson};
};

} // namespace lesson
