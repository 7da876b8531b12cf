// A window that says on stdout when it is first painted, then its resident
// memory, and ends. Built twice: the lesson window, and a bare window of the
// same size with one Japanese button to compare it with, so that both pay
// for finding and loading a Japanese face.

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#ifdef PROBE_LESSON_WINDOW
#include "desktop/desktop_lesson.h"
#include "desktop/shell_setup.h"
#endif

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Reports the first frame of the watched window: once its first paint has
// begun, the first turn of the event loop comes after the whole frame, its
// controls included, is painted and flushed.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, &FirstPaint::framePainted);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void framePainted()
    {
        std::printf("first-paint\n");
        std::fflush(stdout);
        // Let the frame settle before reading the memory.
        QTimer::singleShot(200, [] {
            std::printf("rss-kib %ld\n", residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    bool seen_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef PROBE_LESSON_WINDOW
    lesson::ShellSetup::beforeApplication();
#endif
    QApplication app(argc, argv);
    FirstPaint firstPaint;
#ifdef PROBE_LESSON_WINDOW
    lesson::ShellSetup::afterApplication();
    lesson::DesktopLesson desktop;
    lesson::LessonWindow &window = desktop.window;
#else
    QWidget window;
    window.resize(1018, 662);
    QPushButton next(QString::fromUtf8("次"), &window);
    next.setGeometry(40, 608, 57, 33);
#endif
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
