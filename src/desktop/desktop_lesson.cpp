#include "desktop/desktop_lesson.h"

namespace lesson {

DesktopLesson::DesktopLesson(EventPump *customPump) : pump(customPump ? *customPump : ownPump)
{
    window.attach(lesson);
    lesson.load(); // before the window is first shown
}

} // namespace lesson
