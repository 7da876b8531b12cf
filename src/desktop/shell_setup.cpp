#include "desktop/shell_setup.h"

#include "desktop/fonts.h"
#include "desktop/lesson_style.h"

#include "lesson/scenario/scenario_runs.h"

#include <QApplication>
#include <QCoreApplication>

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>

namespace lesson {

namespace {

// Each run nested in another's wait adds a nested event dispatch to the
// stack: about 3.3 KiB, 6.7 KiB under the sanitizers (the deep nesting test
// measures it). The main thread's stack grows up to the soft limit as it
// stands when it grows, so room for the deepest nesting, at twice that
// and more, is asked for here, beside what the program needs anyway.
constexpr rlim_t kStackPerRun = 16 * 1024;
constexpr rlim_t kStackBesideRuns = 8 * 1024 * 1024;

void makeRoomForNestedRuns()
{
    rlimit limit{};
    const rlim_t wanted = ScenarioRuns::kMaxDepth * kStackPerRun + kStackBesideRuns;
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_STACK, &limit);
}

// Reading the system's font configuration and listing its faces takes a
// third of the window's start, on the processor alone; connecting to the
// display, which comes first, mostly waits for the display server. The one
// is done beside the other, and the font database then finds it done.
std::thread &fontConfigReader()
{
    // Joined at the latest as the program ends, so that a program that ends
    // before its application is made does not end with the thread running.
    struct Reader {
        std::thread thread;
        ~Reader()
        {
            if (thread.joinable())
                thread.join();
        }
    };
    static Reader reader;
    return reader.thread;
}

void readFontConfigBeside()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    fontConfigReader() = std::thread([] { FcInit(); });
}

void awaitFontConfig()
{
    if (fontConfigReader().joinable())
        fontConfigReader().join();
}

} // namespace

void ShellSetup::beforeApplication()
{
    readFontConfigBeside();
    makeRoomForNestedRuns();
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
    awaitFontConfig();
    // The same look on every desktop; the coloured buttons paint themselves.
    QApplication::setStyle(new LessonStyle);
    QApplication::setFont(LessonFonts::defaultFont());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.linear_lesson.linear_lesson"));
}

} // namespace lesson
