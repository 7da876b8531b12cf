// lesson-bench: what a run costs in the real window, and how well the waits
// keep time without burning the processor. Prints one figure a line.

#include "desktop/desktop_lesson.h"
#include "desktop/presenter_screen.h"
#include "desktop/shell_setup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <ctime>

using namespace lesson;

namespace {

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The real pump, but a clock that makes every automatic wait one pass of
// dispatch that never sleeps: a run then costs just its steps and their
// painting.
class OnePassPump : public EventPump {
public:
    std::uint32_t tickCount() override { return ticks_ += 1000; }
    void pumpEvents(int) override { real_.pumpEvents(0); }

private:
    QtEventPump real_;
    std::uint32_t ticks_ = 0;
};

struct Rig : DesktopLesson {
    explicit Rig(EventPump &pump) : DesktopLesson(&pump)
    {
        window.show();
        QCoreApplication::processEvents();
    }
    void setSpeed(const QString &text) { window.findChild<QComboBox *>("Combo1")->setEditText(text); }
    void everyOverlay()
    {
        for (Check c : {Check::positionGuides, Check::timeGuide, Check::timeValue, Check::distanceValues})
            lesson.handle(Command::check(c));
        lesson.handle(Command::of(CommandKind::toggleSimulation));
    }
};

void stepCost()
{
    OnePassPump pump;
    Rig rig(pump);
    rig.everyOverlay();
    rig.setSpeed("1");
    constexpr int runs = 20;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        rig.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
    const double perStep = timer.nsecsElapsed() / 1e6 / (runs * 81);
    std::printf("one step, two movers, every overlay, painted: %.3f ms\n", perStep);
}

void runAtSpeedZero()
{
    QtEventPump pump;
    Rig rig(pump);
    rig.everyOverlay();
    rig.setSpeed("0");
    QElapsedTimer timer;
    timer.start();
    rig.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
    QCoreApplication::processEvents(); // the paint the run leaves pending
    std::printf("whole run at speed 0 (81 steps, then one paint): %.2f ms\n", timer.nsecsElapsed() / 1e6);
}

// The processor's share while a run waits `ms`, manually or automatically.
void cpuShare(const char *what, Scenario scenario, const QString &speed)
{
    QtEventPump pump;
    Rig rig(pump);
    rig.setSpeed(speed);
    double cpuStart = 0, cpuEnd = 0;
    QElapsedTimer wall;
    // Measure from inside the first long wait until three seconds later.
    QTimer::singleShot(200, [&] {
        cpuStart = processCpuMs();
        wall.start();
        QTimer::singleShot(3000, [&] {
            cpuEnd = processCpuMs();
            rig.lesson.handle(Command::of(CommandKind::quit));
        });
    });
    rig.lesson.handle(Command::scenario(scenario));
    const double share = (cpuEnd - cpuStart) / wall.elapsed() * 100;
    std::printf("processor during a 3-second %s wait: %.3f %% of a core\n", what, share);
}

void pace(int speed)
{
    QtEventPump pump;
    Rig rig(pump);
    rig.everyOverlay();
    rig.setSpeed(QString::number(speed));
    QElapsedTimer timer;
    timer.start();
    rig.lesson.handle(Command::scenario(Scenario::asanAutomatic));
    const double measured = timer.nsecsElapsed() / 1e6;
    // A run waits after each of its 81 minutes, the last included.
    const double ideal = 81.0 * speed;
    std::printf("pace at speed %d: %.0f ms for 81 waits of %d ms, ratio %.4f\n", speed, measured, speed,
                measured / ideal);
}

// A stroke of `points` pen points, the `k`th of a long lesson: a short
// scribble at a place of its own on the panel, as handwriting fills it.
void scribble(Lesson &lesson, int k, int points)
{
    const float x = float(40 + (k * 37) % 600), y = float(30 + (k * 53) % 440);
    lesson.handle(Command::pen(CommandKind::penPressed, {x, y}));
    for (int i = 1; i < points; ++i)
        lesson.handle(Command::pen(CommandKind::penMoved, {x + float((i * 7) % 40), y + float((i * 3) % 30)}));
    lesson.handle(Command::of(CommandKind::penReleased));
}

double msOf(const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents(); // and its paint
    return timer.nsecsElapsed() / 1e6;
}

double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Taking ink back, clearing it and switching to full screen, with 1,000 and
// 5,000 strokes of 50 points on the panel, against painting one stroke of
// them on an empty panel (and, for the switch, switching with no ink).
void inkCost()
{
    QtEventPump pump;
    double oneStroke = 0, emptySwitch = 0;
    for (const int strokes : {0, 1000, 5000}) {
        Rig rig(pump);
        rig.lesson.handle(Command::of(CommandKind::toggleMemo));
        for (int k = 0; k < strokes; ++k)
            scribble(rig.lesson, k, 50);
        QCoreApplication::processEvents();
        const auto handled = [&](CommandKind kind) { return [&rig, kind] { rig.lesson.handle(Command::of(kind)); }; };
        std::vector<double> undo, redo, fullScreen;
        for (int i = 0; i < 7; ++i) {
            undo.push_back(msOf(handled(CommandKind::undoInk)));
            redo.push_back(msOf(handled(CommandKind::redoInk)));
            fullScreen.push_back(msOf([&] { rig.window.presenter().enterFullScreen(); }) +
                                 msOf([&] { rig.window.presenter().leaveFullScreen(); }));
        }
        if (strokes == 0) {
            std::vector<double> one;
            for (int i = 0; i < 7; ++i)
                one.push_back(msOf([&] { scribble(rig.lesson, i, 50); }));
            oneStroke = medianOf(one);
            emptySwitch = medianOf(fullScreen);
            std::printf("ink: one stroke of 50 points painted: %.3f ms; full screen in and out, no ink: %.2f ms\n",
                        oneStroke, emptySwitch);
            continue;
        }
        const double clear = msOf(handled(CommandKind::clearInk));
        const double unclear = msOf(handled(CommandKind::undoInk));
        const auto figure = [&](const char *what, double ms) {
            std::printf("ink, %d strokes: %-26s %8.2f ms = %7.1f x one stroke\n", strokes, what, ms, ms / oneStroke);
        };
        figure("one undo", medianOf(undo));
        figure("one redo", medianOf(redo));
        figure("Delete (clear all ink)", clear);
        figure("undoing Delete", unclear);
        figure("full screen in and out", medianOf(fullScreen));
        std::printf("ink, %d strokes: full screen in and out    %.2f x with no ink\n", strokes,
                    medianOf(fullScreen) / emptySwitch);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    ShellSetup::afterApplication();
    app.setQuitOnLastWindowClosed(false);

    // Names of figures to print, for profiling one of them; all by default.
    const QStringList only = QCoreApplication::arguments().mid(1);
    const auto wanted = [&](const char *name) { return only.isEmpty() || only.contains(QLatin1String(name)); };
    if (wanted("step"))
        stepCost();
    if (wanted("zero"))
        runAtSpeedZero();
    if (wanted("cpu")) {
        cpuShare("manual", Scenario::asanManual, "100");
        cpuShare("automatic", Scenario::asanAutomatic, "100000");
    }
    if (wanted("ink"))
        inkCost();
    if (wanted("pace")) {
        pace(10);
        pace(50);
    }
    return 0;
}
