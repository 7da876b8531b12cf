#include "desktop/desktop_lesson.h"
#include "desktop/presenter_screen.h"
#include "desktop/shell_setup.h"
#include "lesson/window/screen_fit.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    lesson::ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    lesson::ShellSetup::afterApplication();

    lesson::DesktopLesson desktop;
    lesson::LessonWindow &window = desktop.window;

    desktop.files.takeArguments(app.arguments().mid(1));

    // --fullscreen, or a screen too small for the window as laid out (at the
    // scale factor the user set): the lesson opens fitted to the screen.
    const QRect free = window.screen()->availableGeometry();
    if (app.arguments().contains(QStringLiteral("--fullscreen"))
        || !lesson::fitsOnScreen(free.width(), free.height()))
        window.presenter().enterFullScreen();
    else
        window.show();

    return app.exec();
}
