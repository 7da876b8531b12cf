#include "harness.h"
#include "lesson/scenario/scenario_runs.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

class NestedRunsTest : public QObject {
    Q_OBJECT
private slots:
    // A run started in another's wait shares the clock; afterwards the
    // interrupted run adds 1 to what the inner run left and tests its bound.
    void interruptedRunGoesOnFromTheInnerRunsEnd_data()
    {
        QTest::addColumn<Scenario>("outer");
        QTest::addColumn<int>("atMinute");
        QTest::addColumn<Scenario>("inner");
        QTest::addColumn<int>("endMinute");
        QTest::addColumn<int>("outerStepsAfter");
        QTest::newRow("a1 inside b1 at 20: b1 ends at 82") << Scenario::bsanAutomatic << 20 << Scenario::asanAutomatic << 82 << 0;
        QTest::newRow("b1 inside a1 at 30: a1 goes on at 65") << Scenario::asanAutomatic << 30 << Scenario::bsanAutomatic << 81 << 16;
        QTest::newRow("a1 inside b1's first loop: b1 walks from 10") << Scenario::bsanAutomatic << 5 << Scenario::asanAutomatic << 64 << 54;
        QTest::newRow("bus1 inside abus1 at 79") << Scenario::asanBusAutomatic << 79 << Scenario::busAutomatic << 82 << 0;
    }
    void interruptedRunGoesOnFromTheInnerRunsEnd()
    {
        QFETCH(Scenario, outer);
        QFETCH(int, atMinute);
        QFETCH(Scenario, inner);
        QFETCH(int, endMinute);
        QFETCH(int, outerStepsAfter);
        Harness h;
        int stepsAfter = -1;
        h.atMinute(atMinute, 1, [&] {
            h.lesson.handle(Command::scenario(inner));
            stepsAfter = 0;
        });
        h.pump.onPump = [&, dispatch = h.pump.onPump] {
            if (stepsAfter >= 0 && h.depth() == 1)
                ++stepsAfter;
            dispatch();
        };
        h.lesson.handle(Command::scenario(outer));
        QCOMPARE(h.minute(), endMinute);
        QCOMPARE(h.depth(), 0);
        // Each automatic wait of 1 ms pumps twice; the interrupted wait's
        // own end adds one more pass.
        QCOMPARE((stepsAfter - 1) / 2, outerStepsAfter);
    }

    void interruptedRunJoinsItsOwnPreviousPoint()
    {
        Harness h;
        h.atMinute(30, 1, [&] { h.lesson.handle(Command::scenario(Scenario::bsanAutomatic)); });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        // On the panel b1's reset wiped: B-san's line, then A-san's from
        // its minute-30 point straight to minute 65.
        const auto &segs = h.view.panel.segments;
        QCOMPARE(segs.size(), std::size_t(54 + 16));
        QCOMPARE(segs[54].from, (PointF{280, 190}));
        QCOMPARE(segs[54].to, (PointF{525, 365}));
        QCOMPARE(segs.back().to, (PointF{630, 440}));
    }

    void manualRunInterruptedByAManualRunWaitsForAReset()
    {
        Harness h;
        h.autoNext = true;
        bool stillWaiting = false;
        h.atMinute(5, 1, [&] { h.lesson.handle(Command::scenario(Scenario::asanManual)); });
        // Back in the outer wait: the inner run's last wait cleared the flag
        // and disabled "次", so nothing but a reset releases it.
        h.at([&] { return h.depth() == 1 && h.minute() == 81 && h.pump.pumps > 0; }, [&] {
            stillWaiting = !h.view.isEnabled(Control::next) && !h.lesson.clockState().stepReleased;
        });
        int segmentsAtReset = -1;
        h.at([&] { return stillWaiting; }, [&] {
            h.lesson.handle(Command::of(CommandKind::reset));
            segmentsAtReset = int(h.view.allSegments.size());
        });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QVERIFY(stillWaiting);
        QCOMPARE(h.minute(), 82);
        QCOMPARE(int(h.view.allSegments.size()), segmentsAtReset); // it ended without a step
    }

    void manualRunInterruptedByBsanGoesOnAt65()
    {
        Harness h;
        h.autoNext = true;
        h.atMinute(5, 1, [&] { h.lesson.handle(Command::scenario(Scenario::bsanManual)); });
        h.at([&] { return h.depth() == 1 && h.minute() == 64; }, [&] { h.lesson.handle(Command::of(CommandKind::reset)); });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QCOMPARE(h.minute(), 81);
        const auto &segs = h.view.panel.segments;
        QCOMPARE(segs.front().from, (PointF{105, 65})); // minute 5's point
        QCOMPARE(segs.front().to, (PointF{525, 365}));  // straight to minute 65
        QCOMPARE(segs.size(), std::size_t(16));
    }

    void automaticRunInsideAManualWaitReleasesIt()
    {
        Harness h;
        h.autoNext = true;
        h.atMinute(5, 1, [&] {
            h.autoNext = false; // from now on nothing presses "次"
            h.lesson.handle(Command::scenario(Scenario::busAutomatic));
        });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QCOMPARE(h.minute(), 82);
    }

    void resetInsideAManualWaitAdvancesOneMinute()
    {
        Harness h;
        Shown afterReset;
        h.autoNext = true;
        h.atMinute(10, 1, [&] {
            h.autoNext = false;
            h.lesson.handle(Command::of(CommandKind::reset));
        });
        h.atMinute(11, 1, [&] {
            afterReset = h.view.shown();
            h.lesson.handle(Command::of(CommandKind::quit));
        });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        // The wiped panel holds one segment, from minute 10 to minute 11,
        // and the run waits again with "次" enabled.
        QCOMPARE(afterReset.panel.segments.size(), std::size_t(1));
        QCOMPARE(afterReset.panel.segments[0].from, (PointF{140, 90}));
        QCOMPARE(afterReset.panel.segments[0].to, (PointF{147, 95}));
        QVERIFY(afterReset.scene[Control::next].enabled);
        QCOMPARE(afterReset.scene[TextBox::minute].text, std::string(" 11"));
    }

    void simInsideAWaitWipesAndTheRunCarriesOn()
    {
        Harness h;
        h.atMinute(40, 1, [&] {
            h.setCheck(Check::simulation, true);
        });
        h.lesson.handle(Command::scenario(Scenario::busAutomatic));
        QCOMPARE(h.view.panel.segments.size(), std::size_t(40));
        QCOMPARE(h.view.panel.segments.front().from, (PointF{350, 240}));
        QVERIFY(h.view.visible(Figure::bus));
        QCOMPARE(h.view.top(Figure::bus), 104.f); // moved again after the reset parked it
    }

    void quitInsideNestedWaitsStopsEveryRun()
    {
        Harness h;
        h.autoNext = true;
        std::size_t segmentsAtQuit = 0;
        int pumpsAtQuit = 0;
        h.atMinute(3, 1, [&] { h.lesson.handle(Command::scenario(Scenario::asanBsanManual)); });
        h.atMinute(7, 2, [&] { h.lesson.handle(Command::scenario(Scenario::bsanAutomatic)); });
        h.atMinute(20, 3, [&] {
            h.lesson.handle(Command::of(CommandKind::quit));
            segmentsAtQuit = h.view.allSegments.size();
            pumpsAtQuit = h.pump.pumps;
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QVERIFY(h.view.closed);
        QCOMPARE(h.depth(), 0);
        QCOMPARE(h.view.allSegments.size(), segmentsAtQuit);
        QCOMPARE(h.pump.pumps, pumpsAtQuit);
        QCOMPARE(h.minute(), 20 + 3); // each of the three levels added its 1 and stopped
        QCOMPARE(h.lesson.exitStatus(), 0);
    }

    void hundredsOfNestedRunsAreCapped()
    {
        Harness h;
        int deepest = 0;
        bool ignoredPastTheCap = false;
        h.pump.onPump = [&] {
            deepest = std::max(deepest, h.depth());
            const int pumps = h.pump.pumps;
            h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
            if (h.depth() == ScenarioRuns::kMaxDepth) {
                ignoredPastTheCap = h.pump.pumps == pumps;
                h.lesson.handle(Command::of(CommandKind::quit));
            }
        };
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(deepest, ScenarioRuns::kMaxDepth);
        QVERIFY(ignoredPastTheCap);
        QCOMPARE(h.depth(), 0);
    }
};

QTEST_APPLESS_MAIN(NestedRunsTest)
#include "nested_runs_test.moc"
