#include "window/lesson.h"
#include "window/qt/lesson_window.h"
#include "window/qt/qt_event_pump.h"
#include "window/qt/qt_lesson_view.h"
#include "window/qt/shell_setup.h"

#include <QApplication>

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
    window.show();

    const int result = app.exec();
    return lesson.quitting() ? lesson.exitStatus() : result;
}
