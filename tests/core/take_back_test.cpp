// Going back: a waiting run stepped back minute by minute, and the pen's
// strokes taken back, done again and cleared.

#include "harness.h"
#include "lesson/window/layout.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

using namespace lesson;

Q_DECLARE_METATYPE(lesson::Command)
using namespace lesson::test;

namespace {

const Command kBack = Command::of(CommandKind::stepBack);

// A stroke of three segments across the graph, in memo mode.
void drawStroke(Lesson &lesson, PointF from, float dx)
{
    lesson.handle(Command::pen(CommandKind::penPressed, from));
    for (int i = 1; i <= 3; ++i)
        lesson.handle(Command::pen(CommandKind::penMoved, {from.x + dx * float(i), from.y + 10 * float(i)}));
    lesson.handle(Command::pen(CommandKind::penReleased, {}));
}

std::size_t strokeSegments(const Shown &shown, Rgb colour)
{
    return std::size_t(std::count_if(shown.panel.segments.begin(), shown.panel.segments.end(),
                                     [colour](const PanelSegment &s) { return s.colour == colour; }));
}

constexpr Rgb kRed = Rgb::hex(0xFF0000);
constexpr Rgb kEraser = Rgb::hex(0xFFFF00);

// Strokes of three segments, each at a place of its own on a grid.
void drawGrid(Lesson &lesson, int strokes)
{
    for (int k = 0; k < strokes; ++k)
        drawStroke(lesson, {float(30 + 30 * (k % 20)), float(30 + 40 * (k / 20))}, 5);
}

std::size_t traceSegments(const std::vector<PanelSegment> &segments)
{
    return std::size_t(std::count_if(segments.begin(), segments.end(),
                                     [](const PanelSegment &s) { return !s.colour; }));
}

} // namespace

Q_DECLARE_METATYPE(lesson::Check)

class TakeBackTest : public QObject {
    Q_OBJECT
private slots:
    void backTwiceEqualsTheMinuteReachedForwards_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::newRow("A-san") << Scenario::asanManual;
        QTest::newRow("B-san") << Scenario::bsanManual;
        QTest::newRow("A-san and B-san") << Scenario::asanBsanManual;
        QTest::newRow("the bus") << Scenario::busManual;
        QTest::newRow("A-san and the bus") << Scenario::asanBusManual;
    }
    // Minute 28 reached backwards from minute 30 is minute 28 reached
    // forwards; stepped on again, the run ends as one never stepped back.
    void backTwiceEqualsTheMinuteReachedForwards()
    {
        QFETCH(Scenario, scenario);
        Harness reference;
        reference.autoNext = true;
        reference.lesson.handle(Command::scenario(scenario));

        Harness h;
        h.autoNext = true;
        Shown forwards, backwards;
        int backs = 0;
        h.at([&] { return h.minute() == 28; }, [&] { forwards = h.view.shown(); });
        h.at([&] { return h.minute() == 30; }, [&] { ++backs; h.lesson.handle(kBack); });
        h.at([&] { return h.minute() == 29 && backs == 1; }, [&] { ++backs; h.lesson.handle(kBack); });
        h.at([&] { return h.minute() == 28 && backs == 2; }, [&] { backwards = h.view.shown(); });
        h.lesson.handle(Command::scenario(scenario));
        QCOMPARE(backs, 2);
        QVERIFY(backwards == forwards);
        QVERIFY(h.view.isEnabled(Control::next) == reference.view.isEnabled(Control::next));
        QVERIFY(h.view.shown() == reference.view.shown());
    }

    // Back stops at the run's first wait for "次": minute 1, or 11 for B-san.
    void backStopsAtTheFirstWait_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("firstWait");
        QTest::newRow("A-san") << Scenario::asanManual << 1;
        QTest::newRow("B-san") << Scenario::bsanManual << 11;
    }
    void backStopsAtTheFirstWait()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, firstWait);
        Harness h;
        h.autoNext = true;
        int backs = 0;
        std::vector<int> minutes;
        const auto back = [&] { ++backs; h.lesson.handle(kBack); };
        h.at([&] { return h.minute() == firstWait + 2; }, back);
        for (int i = 0; i < 3; ++i)
            h.at([&, i] { return backs == i + 1; }, [&] { minutes.push_back(h.minute()); back(); });
        h.at([&] { return backs == 4; }, [&] { minutes.push_back(h.minute()); });
        h.lesson.handle(Command::scenario(scenario));
        QCOMPARE(minutes, (std::vector<int>{firstWait + 1, firstWait, firstWait, firstWait}));
        QCOMPARE(h.minute(), scenario == Scenario::bsanManual ? 64 : 81);
    }

    void backFromAManualRunsEnd_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("lastMinute");
        QTest::newRow("A-san") << Scenario::asanManual << 80;
        QTest::newRow("B-san") << Scenario::bsanManual << 63;
        QTest::newRow("A-san and B-san") << Scenario::asanBsanManual << 80;
        QTest::newRow("the bus") << Scenario::busManual << 80;
        QTest::newRow("A-san and the bus") << Scenario::asanBusManual << 80;
    }
    // At a manual run's last minute the run has ended, and yet ← goes back
    // into its minutes, as they first were; "次" then steps to the end again,
    // which is the end first reached. Twice over, and back two minutes.
    void backFromAManualRunsEnd()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, lastMinute);
        Harness h;
        h.autoNext = true;
        Scene forwards, backwards, twoBack;
        h.atMinute(lastMinute - 1, 1, [&] { forwards = h.view.drawnScene(); });
        h.lesson.handle(Command::scenario(scenario));
        const Scene end = h.view.drawnScene();
        QCOMPARE(h.minute(), lastMinute + 1);
        QVERIFY(!h.view.isEnabled(Control::next));

        int backs = 0;
        h.at([&] { return backs == 1 && h.minute() == lastMinute - 1; }, [&] {
            backwards = h.view.drawnScene();
            ++backs;
            h.lesson.handle(kBack);
        });
        h.at([&] { return backs == 2 && h.minute() == lastMinute - 2; }, [&] { twoBack = h.view.drawnScene(); });
        ++backs;
        h.lesson.handle(kBack);
        QCOMPARE(backs, 2);
        QVERIFY(backwards == forwards);
        QVERIFY(twoBack != forwards);
        QCOMPARE(h.minute(), lastMinute + 1);
        QCOMPARE(h.depth(), 0);
        QVERIFY(h.view.drawnScene() == end);

        // Ended again, it steps back again.
        h.at([&] { return h.minute() == lastMinute - 1; }, [&] { backwards = h.view.drawnScene(); });
        h.lesson.handle(kBack);
        QVERIFY(backwards == forwards);
        QVERIFY(h.view.drawnScene() == end);
    }

    // What the ended run drew is gone after a reset or another run: ← then
    // has nothing to go back into.
    void noBackIntoARunWipedSince_data()
    {
        QTest::addColumn<Command>("since");
        QTest::newRow("初期画面") << Command::of(CommandKind::reset);
        QTest::newRow("an automatic run") << Command::scenario(Scenario::bsanAutomatic);
    }
    void noBackIntoARunWipedSince()
    {
        QFETCH(Command, since);
        Harness h;
        h.autoNext = true;
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        h.lesson.handle(since);
        const Scene wiped = h.view.scene;
        const int minute = h.minute();
        h.lesson.handle(kBack);
        QVERIFY(h.view.scene == wiped);
        QCOMPARE(h.minute(), minute);
    }

    // A manual run ended inside an automatic run's wait: the outer run goes
    // on from the minute the inner one ended at, as ever, and once it has
    // drawn, the inner run's minutes are not stepped back into.
    void anInnerRunsEndIsAnEndForTheOuterRun()
    {
        Harness h;
        h.autoNext = true;
        h.atMinute(5, 1, [&] { h.lesson.handle(Command::scenario(Scenario::bsanManual)); });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(h.minute(), 81);
        const Scene end = h.view.drawnScene();
        h.lesson.handle(kBack);
        QVERIFY(h.view.drawnScene() == end);
    }

    // A run started inside another's wait steps back to its own start,
    // never into the outer run's past.
    void backStepsOnlyTheInnermostRun()
    {
        Harness h;
        h.autoNext = true;
        int backs = 0;
        std::vector<int> seen;
        h.atMinute(20, 1, [&] { h.lesson.handle(Command::scenario(Scenario::asanManual)); });
        h.atMinute(3, 2, [&] { ++backs; h.lesson.handle(kBack); });
        for (int i = 1; i <= 3; ++i)
            h.at([&, i] { return backs == i; }, [&] {
                seen.push_back(h.minute() * 10 + h.depth());
                ++backs;
                h.lesson.handle(kBack);
            });
        // The inner run over, the outer one waits for a reset, as ever.
        h.at([&] { return backs == 4 && h.depth() == 1; }, [&] { h.lesson.handle(Command::of(CommandKind::reset)); });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        // Minute 2 then 1 (twice) of the inner run, at depth 2.
        QCOMPARE(seen, (std::vector<int>{22, 12, 12}));
    }

    // An automatic run steps back while it is paused, and only then.
    void automaticRunStepsBackOnlyWhilePaused()
    {
        Harness h;
        Shown forwards, backwards;
        std::vector<int> minutes;
        h.atMinute(4, 1, [&] { forwards = h.view.shown(); });
        h.atMinute(5, 1, [&] {
            h.lesson.handle(kBack); // not held: nothing
            h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        h.at([&] { return h.lesson.paused() && h.minute() == 5; }, [&] { h.lesson.handle(kBack); });
        h.at([&] { return h.lesson.paused() && h.minute() == 4; }, [&] {
            backwards = h.view.shown();
            h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(h.minute(), 81);
        // The pause's cue and its "次" aside, minute 4 as it first was.
        backwards.scene[TextBox::minute].colour = forwards.scene[TextBox::minute].colour;
        backwards.scene[Control::next] = forwards.scene[Control::next];
        QVERIFY(backwards.panel.segments == forwards.panel.segments);
        QVERIFY(backwards == forwards);
    }

    void backShowsTheBoxesAsTickedNow_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<int>("item");
        QTest::newRow("位置") << Check::positionGuides << sceneItem(Line::asanPanelGuide);
        QTest::newRow("位置 on the map") << Check::positionGuides << sceneItem(Line::asanMapGuide);
        QTest::newRow("時間") << Check::timeGuide << sceneItem(Line::timeGuide);
        QTest::newRow("時間の値") << Check::timeValue << sceneItem(TextBox::timeValue);
        QTest::newRow("位置の値") << Check::distanceValues << sceneItem(TextBox::distance);
    }
    // A box ticked at minute 30 shows its overlay at minute 29 reached
    // backwards, as a run with the box ticked throughout shows it there.
    void backShowsTheBoxesAsTickedNow()
    {
        QFETCH(Check, check);
        QFETCH(int, item);
        Harness reference;
        reference.autoNext = true;
        reference.setCheck(check, true);
        ItemShown expected;
        reference.atMinute(29, 1, [&] { expected = reference.view.scene.items[std::size_t(item)]; });
        reference.lesson.handle(Command::scenario(Scenario::asanManual));

        Harness h;
        h.autoNext = true;
        int backs = 0;
        ItemShown backwards;
        h.atMinute(30, 1, [&] {
            h.setCheck(check, true);
            ++backs;
            h.lesson.handle(kBack);
        });
        h.at([&] { return h.minute() == 29 && backs == 1; },
             [&] { backwards = h.view.scene.items[std::size_t(item)]; });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QVERIFY(expected != LessonLayout::laidOutScene().items[std::size_t(item)]);
        QVERIFY(backwards == expected);
    }

    // With グラフ unticked a step back takes no trace away: ticked again, the
    // run ends with the trace of a run never stepped back, each segment once.
    void backWithTheTraceUntickedKeepsWhatWasDrawn()
    {
        Harness reference;
        reference.autoNext = true;
        reference.lesson.handle(Command::scenario(Scenario::asanManual));

        Harness h;
        h.autoNext = true;
        int backs = 0;
        std::size_t beforeBack = 0, afterBack = 0;
        h.at([&] { return h.minute() == 30 && backs == 0; }, [&] {
            beforeBack = h.view.panel.segments.size();
            h.setCheck(Check::trace, false);
            ++backs;
            h.lesson.handle(kBack);
        });
        h.at([&] { return h.minute() == 29 && backs == 1; }, [&] {
            afterBack = h.view.panel.segments.size();
            ++backs;
        });
        h.at([&] { return h.minute() == 30 && backs == 2; }, [&] { h.setCheck(Check::trace, true); });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QCOMPARE(backs, 2);
        QCOMPARE(afterBack, beforeBack);
        QCOMPARE(h.view.panel.segments, reference.view.panel.segments);
    }

    // The ink drawn since stays when the run steps back.
    void backKeepsTheInk()
    {
        Harness h;
        h.autoNext = true;
        std::size_t inkAfterBack = 0;
        bool back = false;
        h.atMinute(30, 1, [&] {
            h.lesson.handle(Command::of(CommandKind::toggleMemo));
            drawStroke(h.lesson, {300, 100}, 20);
            h.lesson.handle(kBack);
            back = true;
        });
        h.at([&] { return back && h.minute() == 29; }, [&] { inkAfterBack = strokeSegments(h.view.shown(), kRed); });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QCOMPARE(inkAfterBack, std::size_t(3));
    }

    // Undo takes back the last stroke, whatever the run drew after it; redo
    // puts it back in its place; neither touches the trace.
    void undoAndRedoAcrossARunsSteps()
    {
        Harness reference;
        reference.autoNext = true;
        Shown plain;
        reference.atMinute(20, 1, [&] { plain = reference.view.shown(); });
        reference.lesson.handle(Command::scenario(Scenario::asanManual));

        Harness h;
        h.autoNext = true;
        Shown drawn, undone, redone;
        h.atMinute(10, 1, [&] {
            h.lesson.handle(Command::of(CommandKind::toggleMemo));
            drawStroke(h.lesson, {200, 300}, 15);
        });
        h.atMinute(20, 1, [&] {
            drawn = h.view.shown();
            h.lesson.handle(Command::of(CommandKind::undoInk));
            undone = h.view.shown();
            h.lesson.handle(Command::of(CommandKind::undoInk)); // nothing more to take back
            h.lesson.handle(Command::of(CommandKind::redoInk));
            redone = h.view.shown();
        });
        h.lesson.handle(Command::scenario(Scenario::asanManual));
        QCOMPARE(strokeSegments(drawn, kRed), std::size_t(3));
        QCOMPARE(undone.panel.segments, plain.panel.segments);
        QCOMPARE(redone.panel.segments, drawn.panel.segments);
    }

    // What an eraser stroke covered comes back when it is taken back.
    void undoAnEraserStroke()
    {
        Harness h;
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        const auto trace = h.view.panel.segments;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::of(CommandKind::choosePen, 7)); // the bold eraser
        drawStroke(h.lesson, {60, 30}, 200);
        QVERIFY(h.view.panel.segments != trace);
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(h.view.panel.segments, trace);
    }

    void clearInkThenUndo()
    {
        Harness h;
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        const auto trace = h.view.panel.segments;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        drawStroke(h.lesson, {100, 100}, 20);
        drawStroke(h.lesson, {300, 300}, -20);
        const auto inked = h.view.panel.segments;
        h.lesson.handle(Command::of(CommandKind::clearInk));
        QCOMPARE(h.view.panel.segments, trace);
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(h.view.panel.segments, inked);
        // One more undo takes back the second stroke, as before the clearing.
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(3));
    }

    // Clearing all ink, and taking that back, paint the panel once, not
    // once for each stroke.
    void clearingAndItsUndoPaintOnce()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        drawGrid(h.lesson, 200);
        const int clears = h.view.clears;
        const std::size_t drawn = h.view.allSegments.size();
        h.lesson.handle(Command::of(CommandKind::clearInk));
        QCOMPARE(h.view.clears, clears + 1);
        QCOMPARE(h.view.allSegments.size(), drawn);
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(h.view.clears, clears + 2);
        QCOMPARE(h.view.allSegments.size(), drawn + 600);
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(600));
    }

    // Where the shell can paint a part of the panel again, taking a stroke
    // back or doing it again paints only where it lay, whatever else is
    // drawn; clearing paints no stroke at all, and taking that back each
    // stroke once.
    void takingBackPaintsOnlyWhereTheStrokeLay()
    {
        Harness h;
        h.view.repairs = true;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        drawGrid(h.lesson, 200);
        // The parts painted again for `command`, and the segments painted.
        using Painted = std::pair<std::size_t, std::size_t>;
        const auto painted = [&h](const Command &command) {
            const std::size_t before = h.view.allSegments.size();
            const std::size_t areas = h.view.repairAreas.size();
            h.lesson.handle(command);
            return Painted{h.view.repairAreas.size() - areas, h.view.allSegments.size() - before};
        };
        QCOMPARE(painted(Command::of(CommandKind::undoInk)), Painted(1, 0));
        const RectF area = h.view.repairAreas.back();
        // The last stroke ran from (600, 390) to (615, 420).
        QVERIFY(area.x <= 600 && area.x + area.w >= 615 && area.y <= 390 && area.y + area.h >= 420);
        QVERIFY(area.w < 40 && area.h < 50);
        QCOMPARE(painted(Command::of(CommandKind::redoInk)), Painted(1, 3));
        QCOMPARE(painted(Command::of(CommandKind::clearInk)), Painted(1, 0));
        QCOMPARE(painted(Command::of(CommandKind::undoInk)), Painted(1, 600));
        QCOMPARE(h.view.clears, 1); // the load's alone: nothing painted the whole panel again
    }

    // The eraser erases what shows: with the trace hidden, it leaves the
    // trace whole, which lies over it once it shows again; with the trace
    // shown, it cuts it.
    void theEraserErasesOnlyWhatShows_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("trace hidden") << true;
        QTest::newRow("trace shown") << false;
    }
    void theEraserErasesOnlyWhatShows()
    {
        QFETCH(bool, hidden);
        const Command hide = Command::of(CommandKind::toggleTrace);
        Harness h;
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        const std::vector<PanelSegment> trace = h.view.panel.segments;
        const PanelSegment crossed = trace.at(trace.size() / 2);
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::of(CommandKind::choosePen, 7)); // the bold eraser
        if (hidden)
            h.lesson.handle(hide);
        drawStroke(h.lesson, {crossed.from.x - 15, crossed.from.y - 15}, 10);
        if (hidden)
            h.lesson.handle(hide);
        const auto &shown = h.view.panel.segments;
        const auto lastOf = [&shown](const std::function<bool(const PanelSegment &)> &is) {
            return std::find_if(shown.rbegin(), shown.rend(), is).base() - shown.begin();
        };
        const auto erased = lastOf([](const PanelSegment &s) { return s.colour == kEraser; });
        const auto crossedAt = lastOf([&crossed](const PanelSegment &s) { return s == crossed; });
        QCOMPARE(crossedAt > erased, hidden);
        QCOMPARE(traceSegments(shown) >= trace.size(), true);

        // Taken back, the eraser leaves the trace as the run drew it.
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(h.view.panel.segments, trace);
    }

    void historyKeepsAHundredStrokesAndTheResetClearsIt()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        for (int i = 0; i < 120; ++i)
            drawStroke(h.lesson, {float(100 + i), 50}, 1);
        for (int i = 0; i < 120; ++i)
            h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(0));
        h.lesson.handle(Command::of(CommandKind::redoInk));
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(3));

        h.lesson.handle(Command::of(CommandKind::reset));
        h.lesson.handle(Command::of(CommandKind::redoInk));
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(h.view.panel.segments.size(), std::size_t(0));
    }

    // A new stroke after an undo: what was taken back is gone for good.
    void aNewStrokeForgetsWhatWasTakenBack()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        drawStroke(h.lesson, {100, 100}, 10);
        h.lesson.handle(Command::of(CommandKind::undoInk));
        drawStroke(h.lesson, {300, 100}, 10);
        h.lesson.handle(Command::of(CommandKind::redoInk));
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(3));
        QCOMPARE(h.view.panel.segments.front().from, (PointF{300, 100}));
    }

    // A gesture's first finger draws nothing, and leaves nothing to undo.
    void aCancelledStrokeDrawsNothing()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        drawStroke(h.lesson, {100, 100}, 10);
        h.lesson.handle(Command::pen(CommandKind::penPressed, {300, 300}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {302, 301}));
        h.lesson.handle(Command::of(CommandKind::penCancelled));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {320, 320}));
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(3));
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(strokeSegments(h.view.shown(), kRed), std::size_t(0));
    }
};

QTEST_APPLESS_MAIN(TakeBackTest)
#include "take_back_test.moc"
