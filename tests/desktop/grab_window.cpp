// grab-window PATH.png: saves the lesson window as it first opens, without a
// screen (run it with QT_QPA_PLATFORM=offscreen).

#include "desktop/desktop_lesson.h"
#include "desktop/shell_setup.h"

#include <QApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[])
{
    lesson::ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    lesson::ShellSetup::afterApplication();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: grab-window PATH.png\n";
        return 2;
    }

    lesson::DesktopLesson desktop;
    lesson::LessonWindow &window = desktop.window;
    window.show();
    QCoreApplication::processEvents();

    if (!window.grab().toImage().save(args.at(1))) {
        QTextStream(stderr) << "grab-window: cannot write " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
