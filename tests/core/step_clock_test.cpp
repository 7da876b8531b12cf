#include "harness.h"
#include "lesson/scenario/step_clock.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

namespace {

// A clock on its own, over a pump whose every pass lasts `passMs`.
struct ClockRig {
    FakeView view;
    ScriptedPump pump;
    SceneKeeper scene{view, LessonLayout::laidOutScene()};
    PresentingPump presenting{scene, pump};
    StepClock clock{scene, presenting};

    bool nextEnabled() const { return scene.scene()[Control::next].enabled; }
};

} // namespace

class StepClockTest : public QObject {
    Q_OBJECT
private slots:
    void delayPumps_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<int>("pumps");
        QTest::addColumn<int>("lasted");
        QTest::newRow("zero: no pump") << 0 << 1000u << 0 << 0;
        QTest::newRow("negative: no pump") << -50 << 1000u << 0 << 0;
        QTest::newRow("int32 min: no pump") << int(INT32_MIN) << 1000u << 0 << 0;
        // One pass sleeping to the deadline, one more after the tick read.
        QTest::newRow("positive") << 100 << 1000u << 2 << 100;
        QTest::newRow("across the wrap") << 50 << quint32(0xFFFFFFF0u) << 2 << 50;
        QTest::newRow("ending on the wrap") << 16 << quint32(0xFFFFFFF0u) << 2 << 16;
    }
    void delayPumps()
    {
        QFETCH(int, ms);
        QFETCH(quint32, start);
        QFETCH(int, pumps);
        QFETCH(int, lasted);
        ClockRig rig;
        rig.pump.now = start;
        rig.clock.delay(ms);
        QCOMPARE(rig.pump.pumps, pumps);
        QCOMPARE(int(rig.pump.now - start), lasted);
        if (pumps > 0) {
            QCOMPARE(rig.pump.sleepLimits.front(), ms);
            QCOMPARE(rig.pump.sleepLimits.back(), 0);
        }
    }

    void delayNoticesTimeSpentInAPumpOnlyOnTheNextPass()
    {
        // A handler that runs 300 ms inside the first pass of a 100 ms wait:
        // the loop reads the tick again and pumps once more before returning.
        ClockRig rig;
        rig.pump.onPump = [&] {
            if (rig.pump.pumps == 1)
                rig.pump.now += 300;
        };
        rig.clock.delay(100);
        QCOMPARE(rig.pump.pumps, 2);
        QCOMPARE(rig.pump.sleepLimits, (std::vector<int>{100, 0}));
    }

    void delaySleepsOnlyForWhatIsLeft()
    {
        // Pumps that wake early (an event arrived) shorten the next sleep.
        ClockRig rig;
        rig.pump.onPump = [&] { rig.pump.now -= rig.pump.sleepLimits.back() - 10; };
        rig.clock.delay(35);
        QCOMPARE(rig.pump.sleepLimits, (std::vector<int>{35, 25, 15, 5, 0}));
    }

    void wrapAroundWithAFullCountOfPasses()
    {
        // One-millisecond passes across 2^32: the wait still lasts exactly.
        ClockRig rig;
        rig.pump.now = 0xFFFFFFFDu;
        rig.pump.onPump = [&] { rig.pump.now += 1 - std::max(0, rig.pump.sleepLimits.back()); };
        rig.clock.delay(6);
        // It ends after the pass that follows the tick read at start + 6.
        QCOMPARE(rig.pump.now, 4u);
    }

    void manualWaitPumpsOnceWhenAlreadyReleased()
    {
        ClockRig rig;
        rig.clock.reset(); // the flag set, as a reset leaves it
        rig.clock.manualWait(5, 80);
        QCOMPARE(rig.pump.pumps, 1);
        QCOMPARE(rig.pump.sleepLimits.front(), 0); // and does not sleep
        QVERIFY(!rig.clock.state().stepReleased);
        QVERIFY(rig.nextEnabled());
    }

    void manualWaitSleepsUntilNext()
    {
        ClockRig rig;
        rig.pump.onPump = [&] {
            if (rig.pump.pumps == 3)
                rig.clock.releaseStep();
        };
        rig.clock.manualWait(5, 80);
        QCOMPARE(rig.pump.sleepLimits, (std::vector<int>{-1, -1, -1}));
        QVERIFY(!rig.clock.state().stepReleased);
        QVERIFY(!rig.nextEnabled()); // its own click disabled it
    }

    void manualWaitAtTheLastMinuteOnlyDisablesNext()
    {
        ClockRig rig;
        rig.scene.setEnabled(Control::next, true);
        rig.clock.manualWait(80, 80);
        QCOMPARE(rig.pump.pumps, 0);
        QVERIFY(!rig.nextEnabled());
    }

    void waitsReturnAtOnceWhenTheProgramEnds()
    {
        ClockRig rig;
        rig.pump.onPump = [&] { rig.clock.end(); };
        rig.clock.manualWait(5, 80);
        QCOMPARE(rig.pump.pumps, 1);
        rig.clock.delay(1000);
        QCOMPARE(rig.pump.pumps, 1);
    }

    void speedIsReadAfreshAtEveryStep()
    {
        Harness h("10");
        std::vector<std::uint32_t> minuteStarts;
        h.at([&] { return h.minute() == 3; }, [&] { h.setSpeed("40"); });
        std::uint32_t startedAt = h.pump.now;
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        // 81 waits: 3 and a bit of 10 ms before the change, the rest at 40.
        QCOMPARE(int(h.pump.now - startedAt), 4 * 10 + 77 * 40);
    }

    // The reset leaves the step flag set, so the first manual wait passes
    // without a press; B-san's first ten minutes are automatic.
    void firstWaitForNext_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("minute");
        QTest::newRow("a2") << Scenario::asanManual << 1;
        QTest::newRow("ab2") << Scenario::asanBsanManual << 1;
        QTest::newRow("bus2") << Scenario::busManual << 1;
        QTest::newRow("abus2") << Scenario::asanBusManual << 1;
        QTest::newRow("b2") << Scenario::bsanManual << 11;
    }
    void firstWaitForNext()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, minute);
        Harness h;
        int firstWaitMinute = -1;
        h.at([&] { return h.view.isEnabled(Control::next) && !h.lesson.clockState().stepReleased; },
             [&] {
                 firstWaitMinute = h.minute();
                 h.lesson.handle(Command::of(CommandKind::quit));
             });
        h.lesson.handle(Command::scenario(scenario));
        QCOMPARE(firstWaitMinute, minute);
    }

    void nextTwiceAdvancesOneMinute()
    {
        Harness h;
        h.autoNext = true;
        int minuteAfter = -1;
        bool disabledAfterFirstPress = false;
        h.atMinute(5, 1, [&] {
            h.lesson.handle(Command::of(CommandKind::next));
            disabledAfterFirstPress = !h.view.isEnabled(Control::next);
            h.lesson.handle(Command::of(CommandKind::next)); // a flag, not a count
        });
        h.atMinute(6, 1, [&] {
            minuteAfter = h.minute();
            h.lesson.handle(Command::of(CommandKind::quit));
        });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QVERIFY(disabledAfterFirstPress);
        QCOMPARE(minuteAfter, 6);
    }

    void manualRunEndsWithNextDisabled()
    {
        Harness h;
        h.autoNext = true;
        h.lesson.handle(Command::scenario(Scenario::asanBusManual));
        QCOMPARE(h.minute(), 81);
        QVERIFY(!h.view.isEnabled(Control::next));
        h.lesson.handle(Command::scenario(Scenario::bsanManual));
        QCOMPARE(h.minute(), 64);
        QVERIFY(!h.view.isEnabled(Control::next));
    }

    void zeroSpeedRunsThroughWithoutPumping()
    {
        Harness h("abc");
        h.lesson.handle(Command::scenario(Scenario::asanBsanAutomatic));
        QCOMPARE(h.pump.pumps, 0);
        QCOMPARE(h.minute(), 81);
    }
};

QTEST_APPLESS_MAIN(StepClockTest)
#include "step_clock_test.moc"
