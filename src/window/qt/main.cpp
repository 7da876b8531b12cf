#include "window/lesson.h"
#include "window/qt/lesson_window.h"
#include "window/qt/presenter_screen.h"
#include "window/qt/qt_event_pump.h"
#include "window/qt/qt_lesson_view.h"
#include "window/qt/shell_setup.h"
#include "window/screen_fit.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    lesson::ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    lesson::ShellSetup::afterApplication();

    lesson::LessonWindow window;
    lesson::QtLessonView view(window);
    lesson::QtEventPump pump;
    lesson::Lesson lesson(view, pump);
    window.attach(lesson);
    lesson.load(); // Form1's Load: before the window is first shown

    // --fullscreen, or a screen too small for the window as laid out (at the
    // scale factor the user set): the lesson opens fitted to the screen.
    const QRect free = window.screen()->availableGeometry();
    if (app.arguments().contains(QStringLiteral("--fullscreen"))
        || !lesson::fitsOnScreen(free.width(), free.height()))
        window.presenter().enterFullScreen();
    else
        window.show();

    const int result = app.exec();
    return lesson.quitting() ? lesson.exitStatus() : result;
}
