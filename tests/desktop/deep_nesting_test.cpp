// A thousand scenario clicks, each inside the previous run's wait, through
// the real toolkit: the stack holds them, the click past the limit shows the
// notice, and its button ends every run and brings the initial screen back.

#include "lesson/scenario/scenario_runs.h"
#include "shell_fixture.h"
#include "desktop/qt_convert.h"
#include "desktop/shell_setup.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <sys/resource.h>

#include <functional>

using namespace lesson;
using namespace lesson::test;

class DeepNestingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void clicksNestToTheLimitWhereTheNoticeEndsThemAll()
    {
        Shell shell;
        shell.setSpeed("1");
        const auto *levelOne = static_cast<const char *>(nullptr);
        std::ptrdiff_t stackPerLevel = 0;
        bool refusedWithNotice = false;
        bool noticeGone = false;
        QString minuteShown;
        int depthAfterNotice = -1;
        int depthOfTheNextRun = 0;
        int clicks = 0;
        QWidget *notice = shell.find(LessonLayout::runLimitNotice().name);
        QVERIFY(notice && !notice->isVisible());

        // Runs inside whatever wait is pumping, so each click nests one level
        // deeper until the limit; then one more click, the notice's button,
        // a run that starts again, and 終了. A timer does not fire again
        // while its own slot is still running, so each pass schedules the
        // next one as a fresh single shot before it clicks.
        std::function<void()> pass = [&] {
            const char here = 0;
            const int depth = shell.lesson.runDepth();
            if (depth == 1 && !levelOne)
                levelOne = &here;
            if (depth < ScenarioRuns::kMaxDepth) {
                QTimer::singleShot(0, this, pass);
                if (depth == clicks) {
                    ++clicks;
                    shell.click(clicks % 2 ? "a1" : "abus2");
                }
                return;
            }
            stackPerLevel = (levelOne - &here) / (depth - 1);
            shell.click("b1"); // at the limit: starts nothing, says so
            refusedWithNotice = shell.lesson.runDepth() == depth && notice->isVisible();
            shell.click(LessonLayout::runLimitNotice().button.name);
            // The runs end once this handler returns to their waits.
            when(this, [&] { return shell.lesson.runDepth() == 0; }, [&] {
                depthAfterNotice = 0;
                noticeGone = !notice->isVisible();
                minuteShown = shell.find<QLineEdit>("Text1")->text();
                later(this, [&] {
                    depthOfTheNextRun = shell.lesson.runDepth();
                    shell.click("end");
                });
                shell.click("b2");
            });
        };
        QTimer::singleShot(0, this, pass);
        QTRY_VERIFY_WITH_TIMEOUT(shell.lesson.quitting(), 60000);
        QTRY_COMPARE(shell.lesson.runDepth(), 0);
        QVERIFY(refusedWithNotice);
        QCOMPARE(depthAfterNotice, 0);
        QVERIFY(noticeGone);
        QCOMPARE(minuteShown, QStringLiteral("0"));
        QCOMPARE(depthOfTheNextRun, 1);
        QVERIFY(!shell.window.isVisible());

        // The shell asked for room for the deepest nesting, twice over.
        rlimit stack{};
        QCOMPARE(getrlimit(RLIMIT_STACK, &stack), 0);
        qInfo("stack per nested run: %td bytes; the stack may grow to %llu bytes", stackPerLevel,
              static_cast<unsigned long long>(stack.rlim_cur));
        QVERIFY(stack.rlim_cur == RLIM_INFINITY
                || rlim_t(2 * stackPerLevel * ScenarioRuns::kMaxDepth) < stack.rlim_cur);
    }

    // The notice as it shows over the graph: its text and its one button,
    // in front of the panel, and nothing else of the window covered. Shown
    // by presenting its cue here, as nesting a thousand runs again would take
    // long.
    void theNoticeShowsOverTheGraphOnly()
    {
        Shell shell;
        const QImage before = shell.grab();
        const NoticeEntry &entry = LessonLayout::runLimitNotice();
        Scene noticed = shell.lesson.scene();
        noticed[Cue::runLimit].visible = true;
        shell.view.present(noticed, shell.lesson.scene());
        const QImage shown = shell.grab();
        const QRect box = qt::rect(entry.rect);
        QVERIFY(QRect(qt::rect(LessonLayout::kPanelRect)).contains(box));
        int changedOutside = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (!box.contains(x, y) && before.pixel(x, y) != shown.pixel(x, y))
                    ++changedOutside;
        QCOMPARE(changedOutside, 0);
        QCOMPARE(rgb(shown, box.topLeft()), 0x000000u); // its border
        const QRect textLine(box.left() + 10, box.top() + entry.textTop, box.width() - 20, 18);
        QVERIFY(countPixels(shown, textLine, blackInk) > 200);
        const QRect button = qt::rect(entry.button.rect).translated(box.topLeft());
        QCOMPARE(rgb(shown, button.center() + QPoint(0, 12)), entry.button.back.hex());
    }
};

QTEST_MAIN(DeepNestingTest)
#include "deep_nesting_test.moc"
