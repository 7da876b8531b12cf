#include "harness.h"
#include "lesson/scenario/step_clock.h"

#include <QTest>

#include <algorithm>
#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

using namespace lesson;
using namespace lesson::test;

namespace {

constexpr Rgb kPauseCue = Rgb::hex(0xFFC080); // the face of "次"

// The teacher's actions in a strict order: each fires at the first pump, after
// the one before it, at which its condition holds.
struct Sequence {
    Harness &h;
    int stage = 0;
    int count = 0;
    int markPump = 0; // the pump at which the last action fired

    void then(std::function<bool()> when, std::function<void()> what)
    {
        const int mine = count++;
        h.at([this, mine, when = std::move(when)] { return stage == mine && when(); },
             [this, what = std::move(what)] {
                 ++stage;
                 markPump = h.pump.pumps;
                 what();
             });
    }
    void afterPumps(int pumps, std::function<void()> what)
    {
        then([this, pumps] { return h.pump.pumps >= markPump + pumps; }, std::move(what));
    }
    bool done() const { return stage == count; }
};

// What a held run looks like: it has not moved since `since`, and every pump
// since then slept until the next event.
struct Stillness {
    int minute = -1;
    std::size_t segments = 0;
    int pump = 0;

    static Stillness of(const Harness &h)
    {
        return {h.minute(), h.view.allSegments.size(), h.pump.pumps};
    }
    bool heldSince(const Harness &h) const
    {
        const auto &limits = h.pump.sleepLimits;
        return h.minute() == minute && h.view.allSegments.size() == segments && h.pump.pumps > pump
            && std::all_of(limits.begin() + pump, limits.end(), [](int limit) { return limit == -1; });
    }
};

bool cueShown(const Harness &h) { return h.view.scene[TextBox::minute].colour == kPauseCue; }

} // namespace

class PauseTest : public QObject {
    Q_OBJECT
private slots:
    // Paused in an automatic minute, a run holds; each "次" steps one minute
    // and it holds again; resumed, it ends exactly as it would have unpaused.
    void pauseHoldsAndNextStepsOneMinute_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("pausedAt");
        QTest::addColumn<int>("endMinute");
        QTest::newRow("a1") << Scenario::asanAutomatic << 5 << 81;
        QTest::newRow("b1, B-san at the park") << Scenario::bsanAutomatic << 3 << 64;
        QTest::newRow("b1, walking") << Scenario::bsanAutomatic << 40 << 64;
        QTest::newRow("b2's automatic first minutes") << Scenario::bsanManual << 2 << 64;
        QTest::newRow("ab1") << Scenario::asanBsanAutomatic << 30 << 81;
        QTest::newRow("bus1") << Scenario::busAutomatic << 20 << 81;
        QTest::newRow("abus1, up to the last minute") << Scenario::asanBusAutomatic << 78 << 81;
    }
    void pauseHoldsAndNextStepsOneMinute()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, pausedAt);
        QFETCH(int, endMinute);

        Harness reference;
        reference.autoNext = true;
        reference.lesson.handle(Command::scenario(scenario));

        Harness h;
        h.autoNext = true; // the manual part of b2 only; held waits leave the flag set
        Sequence s{h};
        Stillness still;
        bool heldAtPause = false, heldAfterFirst = false, heldAfterSecond = false;
        bool nextEnabledWhileHeld = false, cueWhileHeld = false;
        std::vector<int> minutesAfterNext;
        s.then([&] { return h.minute() == pausedAt; }, [&] {
            h.lesson.handle(Command::of(CommandKind::togglePause));
            still = Stillness::of(h);
        });
        s.afterPumps(50, [&] {
            heldAtPause = still.heldSince(h);
            nextEnabledWhileHeld = h.view.isEnabled(Control::next);
            cueWhileHeld = cueShown(h);
            h.lesson.handle(Command::of(CommandKind::next));
        });
        s.afterPumps(30, [&] {
            minutesAfterNext.push_back(h.minute());
            still = Stillness::of(h);
        });
        s.afterPumps(30, [&] {
            heldAfterFirst = still.heldSince(h);
            h.lesson.handle(Command::of(CommandKind::next));
        });
        s.afterPumps(30, [&] {
            minutesAfterNext.push_back(h.minute());
            still = Stillness::of(h);
        });
        s.afterPumps(30, [&] {
            heldAfterSecond = still.heldSince(h);
            h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        h.lesson.handle(Command::scenario(scenario));

        QVERIFY(s.done());
        QVERIFY(heldAtPause);
        QVERIFY(nextEnabledWhileHeld);
        QVERIFY(cueWhileHeld);
        QCOMPARE(minutesAfterNext, (std::vector<int>{pausedAt + 1, pausedAt + 2}));
        QVERIFY(heldAfterFirst);
        QVERIFY(heldAfterSecond);
        // Resumed: "次" as designed, the cue gone, and nothing lost or added.
        QCOMPARE(h.minute(), endMinute);
        QCOMPARE(h.view.allSegments, reference.view.allSegments);
        QVERIFY(h.view.shown() == reference.view.shown());
    }

    // The time held does not count: resumed, the wait sleeps what it had left.
    void resumedWaitGoesOnWithTheTimeItHadLeft()
    {
        FakeView view;
        ScriptedPump pump;
        SceneKeeper scene{view, LessonLayout::laidOutScene()};
        StepClock clock{scene, pump};
        pump.onPump = [&] {
            if (pump.pumps == 1) {
                clock.setPaused(true); // P, 30 ms into the wait
                pump.now -= 70;
            }
            if (pump.pumps == 11)
                clock.setPaused(false);
        };
        clock.delay(100);
        std::vector<int> expected{100};
        expected.insert(expected.end(), 10, -1);
        expected.push_back(70);
        expected.push_back(0);
        QCOMPARE(pump.sleepLimits, expected);
    }

    // Paused three runs deep, with a run started inside a held wait: "次"
    // steps the innermost run only, and resumed, every run ends as designed.
    void pauseInsideNestedRuns()
    {
        Harness reference;
        reference.atMinute(10, 1, [&] { reference.lesson.handle(Command::scenario(Scenario::bsanAutomatic)); });
        reference.atMinute(4, 2, [&] { reference.lesson.handle(Command::scenario(Scenario::asanAutomatic)); });
        reference.lesson.handle(Command::scenario(Scenario::asanAutomatic));

        Harness h;
        Sequence s{h};
        Stillness still;
        bool innerHeld = false, startedRunHeld = false;
        int minuteAfterNext = -1, depthAfterNext = -1;
        s.then([&] { return h.depth() == 1 && h.minute() == 10; },
               [&] { h.lesson.handle(Command::scenario(Scenario::bsanAutomatic)); });
        s.then([&] { return h.depth() == 2 && h.minute() == 3; }, [&] {
            h.lesson.handle(Command::of(CommandKind::togglePause));
            still = Stillness::of(h);
        });
        s.afterPumps(20, [&] {
            innerHeld = still.heldSince(h);
            h.lesson.handle(Command::of(CommandKind::next));
        });
        // b1 stepped to minute 4 and holds there: a run started now draws its
        // minute 0 and holds in its turn.
        s.afterPumps(5, [&] { h.lesson.handle(Command::scenario(Scenario::asanAutomatic)); });
        s.then([&] { return h.depth() == 3; }, [&] { still = Stillness::of(h); });
        s.afterPumps(20, [&] {
            startedRunHeld = still.heldSince(h) && h.minute() == 0;
            h.lesson.handle(Command::of(CommandKind::next));
        });
        s.afterPumps(5, [&] {
            minuteAfterNext = h.minute();
            depthAfterNext = h.depth();
            h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));

        QVERIFY(s.done());
        QVERIFY(innerHeld);
        QVERIFY(startedRunHeld);
        QCOMPARE(minuteAfterNext, 1);
        QCOMPARE(depthAfterNext, 3);
        QCOMPARE(h.depth(), 0);
        QCOMPARE(h.minute(), reference.minute());
        QCOMPARE(h.view.allSegments, reference.view.allSegments);
        QVERIFY(h.view.shown() == reference.view.shown());
    }

    // "初期画面" keeps its meaning while paused, and the pause survives it:
    // the run stays held on the cleared panel and resumed, goes on from its
    // own previous point.
    void pauseAcrossAReset()
    {
        Harness h;
        Sequence s{h};
        Stillness still;
        bool clearedAndStillPaused = false, heldAfterReset = false;
        s.then([&] { return h.minute() == 20; }, [&] { h.lesson.handle(Command::of(CommandKind::togglePause)); });
        s.afterPumps(10, [&] {
            const int clears = h.view.clears;
            h.lesson.handle(Command::of(CommandKind::reset));
            clearedAndStillPaused = h.view.clears == clears + 1 && h.view.panel.segments.empty()
                && h.view.text(TextBox::minute).text == "0" && h.lesson.paused() && cueShown(h)
                && h.view.isEnabled(Control::next);
            still = Stillness::of(h);
        });
        s.afterPumps(30, [&] {
            heldAfterReset = still.heldSince(h);
            h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));

        QVERIFY(s.done());
        QVERIFY(clearedAndStillPaused);
        QVERIFY(heldAfterReset);
        QCOMPARE(h.minute(), 81);
        const auto &segs = h.view.panel.segments;
        QCOMPARE(segs.size(), std::size_t(60));
        QCOMPARE(segs.front().from, (PointF{210, 140})); // minute 20's point
        QCOMPARE(segs.front().to, (PointF{217, 145}));
        QVERIFY(!h.view.isEnabled(Control::next));
        QVERIFY(!cueShown(h));
    }

    // Paused before a manual run starts: its manual waits wait for "次" as
    // ever, while b2's automatic first minutes hold; "次" stays enabled,
    // even past the last minute, until the pause is lifted.
    void manualRunStartedWhilePaused_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<std::vector<int>>("sleptAt");
        QTest::addColumn<int>("endMinute");
        const auto minutes = [](int from, int to) {
            std::vector<int> list;
            for (int m = from; m <= to; ++m)
                list.push_back(m);
            return list;
        };
        // Minute 0 goes on at once, the reset having released it; 80 has no wait.
        QTest::newRow("a2") << Scenario::asanManual << minutes(1, 79) << 81;
        QTest::newRow("ab2") << Scenario::asanBsanManual << minutes(1, 79) << 81;
        // Held at 0 to 9, then 10 goes on at once as designed.
        std::vector<int> bsan = minutes(0, 9);
        for (int m : minutes(11, 62))
            bsan.push_back(m);
        QTest::newRow("b2") << Scenario::bsanManual << bsan << 64;
    }
    void manualRunStartedWhilePaused()
    {
        QFETCH(Scenario, scenario);
        QFETCH(std::vector<int>, sleptAt);
        QFETCH(int, endMinute);

        Harness reference;
        reference.autoNext = true;
        reference.lesson.handle(Command::scenario(scenario));

        Harness h;
        h.lesson.handle(Command::of(CommandKind::togglePause));
        std::vector<int> slept;
        int sleeping = 0;
        h.pump.onPump = [&] {
            if (h.pump.sleepLimits.back() != -1)
                return;
            if (slept.empty() || slept.back() != h.minute())
                slept.push_back(h.minute());
            // The teacher presses "次" on every third pump that sleeps.
            if (++sleeping % 3 == 0)
                h.lesson.handle(Command::of(CommandKind::next));
        };
        h.lesson.handle(Command::scenario(scenario));

        QCOMPARE(slept, sleptAt);
        QCOMPARE(h.minute(), endMinute);
        QVERIFY(h.view.isEnabled(Control::next));
        QVERIFY(cueShown(h));
        h.lesson.handle(Command::of(CommandKind::togglePause));
        QCOMPARE(h.view.allSegments, reference.view.allSegments);
        QVERIFY(h.view.shown() == reference.view.shown());
    }

    // With no run going the pause only shows: the cue and "次" enabled;
    // lifted, the window is as it was.
    void pauseWithNoRunOnlyShows()
    {
        Harness h;
        const Scene before = h.view.drawnScene();
        h.lesson.handle(Command::of(CommandKind::togglePause));
        Scene expected = before;
        expected[TextBox::minute].colour = kPauseCue;
        expected[Control::next].enabled = true;
        QVERIFY(h.view.drawnScene() == expected);
        QCOMPARE(h.pump.pumps, 0);
        h.lesson.handle(Command::of(CommandKind::togglePause));
        QVERIFY(h.view.drawnScene() == before);
    }

    // "終了" while paused three runs deep ends everything at once.
    void quitWhilePausedEndsAtOnce()
    {
        Harness h;
        Sequence s{h};
        std::size_t segmentsAtQuit = 0;
        int pumpsAtQuit = 0;
        s.then([&] { return h.depth() == 1 && h.minute() == 8; },
               [&] { h.lesson.handle(Command::scenario(Scenario::busAutomatic)); });
        s.then([&] { return h.depth() == 2 && h.minute() == 15; }, [&] { h.lesson.handle(Command::of(CommandKind::togglePause)); });
        s.afterPumps(5, [&] { h.lesson.handle(Command::scenario(Scenario::asanBsanManual)); });
        s.afterPumps(20, [&] {
            h.lesson.handle(Command::of(CommandKind::quit));
            segmentsAtQuit = h.view.allSegments.size();
            pumpsAtQuit = h.pump.pumps;
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QVERIFY(s.done());
        QVERIFY(h.view.closed);
        QCOMPARE(h.depth(), 0);
        QCOMPARE(h.view.allSegments.size(), segmentsAtQuit);
        QCOMPARE(h.pump.pumps, pumpsAtQuit);
    }
};

QTEST_APPLESS_MAIN(PauseTest)
#include "pause_test.moc"
