#include "desktop/desktop_lesson.h"

namespace lesson {

DesktopLesson::DesktopLesson(EventPump *customPump) : pump(customPump ? *customPump : ownPump)
{
    window.attach(lesson);
    window.setProblemActions([this](PresenterAction action) { files.act(action); });
    lesson.load(); // before the window is first shown
}

} // namespace lesson
