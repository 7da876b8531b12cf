// Hundreds of scenario clicks, each inside the previous run's wait, through
// the real toolkit: the program neither crashes nor leaves a run behind.

#include "lesson/scenario/scenario_runs.h"
#include "shell_fixture.h"
#include "desktop/shell_setup.h"

#include <QTimer>

#include <functional>

using namespace lesson;
using namespace lesson::test;

class DeepNestingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void clicksPastTheCapAreIgnoredAndQuitUnwindsEverything()
    {
        Shell shell;
        shell.setSpeed("1");
        const auto *levelOne = static_cast<const char *>(nullptr);
        std::ptrdiff_t stackPerLevel = 0;
        bool ignoredPastTheCap = false;
        int clicks = 0;

        // Runs inside whatever wait is pumping, so each click nests one level
        // deeper until the cap; then one more click, then 終了. A timer does
        // not fire again while its own slot is still running, so each pass
        // schedules the next one as a fresh single shot before it clicks.
        std::function<void()> pass = [&] {
            const char here = 0;
            const int depth = shell.lesson.runDepth();
            if (depth == 1 && !levelOne)
                levelOne = &here;
            if (depth < ScenarioRuns::kMaxDepth) {
                QTimer::singleShot(0, this, pass);
                if (depth == clicks) {
                    ++clicks;
                    shell.click(clicks % 2 ? "a1" : "abus1");
                }
                return;
            }
            stackPerLevel = (levelOne - &here) / (depth - 1);
            shell.click("b1"); // past the cap: returns at once
            ignoredPastTheCap = shell.lesson.runDepth() == depth;
            shell.click("end");
        };
        QTimer::singleShot(0, this, pass);
        QTRY_VERIFY_WITH_TIMEOUT(shell.lesson.quitting(), 20000);
        QTRY_COMPARE(shell.lesson.runDepth(), 0);
        QVERIFY(ignoredPastTheCap);
        QVERIFY(!shell.window.isVisible());
        qInfo("stack per nested run: %td bytes", stackPerLevel);
    }
};

QTEST_MAIN(DeepNestingTest)
#include "deep_nesting_test.moc"
