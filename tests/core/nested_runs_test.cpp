#include "harness.h"
#include "lesson/scenario/scenario_runs.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

Q_DECLARE_METATYPE(lesson::CommandKind)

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
    }

    // Runs nest to the limit, each started in the wait of the one before;
    // at the limit a scenario starts nothing but shows the notice, and its
    // one button (or 終了) ends every run at once, without another pump.
    // Waits of every kind hold at the limit: automatic, held by the pause,
    // manual. A scenario clicked in the same pass of events as the button
    // starts once every run has ended.
    void atTheLimitTheNoticeEndsEveryRun_data()
    {
        QTest::addColumn<Scenario>("nested");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<CommandKind>("freeing");
        QTest::addColumn<bool>("clickedMeanwhile");
        QTest::newRow("automatic waits, the notice's button") << Scenario::asanBusAutomatic << false << CommandKind::endRuns << false;
        QTest::newRow("held waits, the notice's button") << Scenario::bsanAutomatic << true << CommandKind::endRuns << false;
        QTest::newRow("manual waits, the button and a1 at once") << Scenario::asanManual << false << CommandKind::endRuns << true;
        QTest::newRow("manual waits, 終了") << Scenario::bsanManual << false << CommandKind::quit << false;
    }
    void atTheLimitTheNoticeEndsEveryRun()
    {
        QFETCH(Scenario, nested);
        QFETCH(bool, paused);
        QFETCH(CommandKind, freeing);
        QFETCH(bool, clickedMeanwhile);
        Harness h;
        if (paused)
            h.lesson.handle(Command::of(CommandKind::togglePause));
        const char *levelOne = nullptr;
        std::ptrdiff_t stackPerLevel = 0;
        bool refusedWithNotice = false;
        int pumpsAtFreeing = -1;
        std::size_t segmentsAtFreeing = 0;
        h.pump.onPump = [&] {
            const char here = 0;
            if (pumpsAtFreeing >= 0)
                return;
            if (h.depth() == 1 && !levelOne)
                levelOne = &here;
            if (h.depth() < ScenarioRuns::kMaxDepth) {
                h.lesson.handle(Command::scenario(nested));
                return;
            }
            stackPerLevel = (levelOne - &here) / (h.depth() - 1);
            const int pumps = h.pump.pumps;
            h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
            refusedWithNotice = h.depth() == ScenarioRuns::kMaxDepth && h.pump.pumps == pumps
                                && h.view.scene[Cue::runLimit].visible;
            h.lesson.handle(Command::of(freeing));
            pumpsAtFreeing = h.pump.pumps;
            segmentsAtFreeing = h.view.allSegments.size();
            if (clickedMeanwhile)
                h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        };
        h.lesson.handle(Command::scenario(nested));
        qInfo("stack per nested run: %td bytes", stackPerLevel);
        QVERIFY(refusedWithNotice);
        QCOMPARE(h.depth(), 0);
        QVERIFY(!h.view.scene[Cue::runLimit].visible);
        if (freeing == CommandKind::quit) {
            QVERIFY(h.view.closed);
            QCOMPARE(h.pump.pumps, pumpsAtFreeing);
            QCOMPARE(h.view.allSegments.size(), segmentsAtFreeing);
            return;
        }
        if (!clickedMeanwhile) {
            // Nothing more stepped: the initial screen, the pause as the
            // teacher left it.
            QCOMPARE(h.pump.pumps, pumpsAtFreeing);
            QCOMPARE(h.view.text(TextBox::minute).text, std::string("0"));
            QVERIFY(h.view.panel.segments.empty());
            QCOMPARE(h.lesson.paused(), paused);
            QCOMPARE(h.view.isEnabled(Control::next), paused);
            if (paused)
                h.lesson.handle(Command::of(CommandKind::togglePause));
            h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        }
        // The scenarios work again, as in a lesson just opened.
        Harness fresh;
        fresh.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(h.minute(), 81);
        QVERIFY(h.view.shown() == fresh.view.shown());
    }

    // The notice says why nothing started while that holds: once a run
    // returns there is room again, the notice goes, and a click nests.
    void theNoticeGoesOnceARunReturns()
    {
        Harness h;
        bool noticeAtTheLimit = false;
        bool noticeAfterARun = true;
        int deepestAfter = 0;
        enum { nesting, waitingForRoom, nestingAgain } stage = nesting;
        h.pump.onPump = [&] {
            switch (stage) {
            case nesting:
                if (h.depth() < ScenarioRuns::kMaxDepth) {
                    h.lesson.handle(Command::scenario(Scenario::busAutomatic));
                    return;
                }
                h.lesson.handle(Command::scenario(Scenario::bsanManual));
                noticeAtTheLimit = h.view.scene[Cue::runLimit].visible;
                stage = waitingForRoom;
                return;
            case waitingForRoom:
                if (h.depth() == ScenarioRuns::kMaxDepth)
                    return; // the innermost bus runs on to its end
                noticeAfterARun = h.view.scene[Cue::runLimit].visible;
                stage = nestingAgain;
                h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
                return;
            case nestingAgain:
                deepestAfter = h.depth();
                h.lesson.handle(Command::of(CommandKind::quit));
                return;
            }
        };
        h.lesson.handle(Command::scenario(Scenario::busAutomatic));
        QVERIFY(noticeAtTheLimit);
        QVERIFY(!noticeAfterARun);
        QCOMPARE(deepestAfter, ScenarioRuns::kMaxDepth);
        QCOMPARE(h.depth(), 0);
    }
};

QTEST_APPLESS_MAIN(NestedRunsTest)
#include "nested_runs_test.moc"
