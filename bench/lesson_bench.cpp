// lesson-bench: what a run costs in the real window, and how well the waits
// keep time without burning the processor. Prints one figure a line.

#include "desktop/desktop_lesson.h"
#include "desktop/shell_setup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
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
    if (wanted("pace")) {
        pace(10);
        pace(50);
    }
    return 0;
}
