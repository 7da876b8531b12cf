#include "desktop/shell_setup.h"

#include "desktop/fonts.h"
#include "desktop/lesson_style.h"

#include <QApplication>
#include <QCoreApplication>

namespace lesson {

void ShellSetup::beforeApplication()
{
    // A freehand stroke draws one segment per move that reaches the panel,
    // and a run pumps events between minutes: no move may be merged away.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
}

void ShellSetup::afterApplication()
{
    // Again, for a program that made its application without the call
    // before: these two are read at each delivery, so they still hold.
    beforeApplication();
    // The same look on every desktop; the coloured buttons paint themselves.
    QApplication::setStyle(new LessonStyle);
    QApplication::setFont(LessonFonts::defaultFont());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.linear_lesson.linear_lesson"));
}

} // namespace lesson
