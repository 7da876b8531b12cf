/*
 * Checks the memo pen by sending pen and palette commands and reading back h.lesson.penState() and
 * the panel's segments. A press stores a start point, each move adds a segment from the last point
 * to the new one, and a release ends the stroke; so a press has to come first, with memo mode on.
 * The chosen colour and width last until another pen is chosen or a reset comes. The last tests
 * play whole scenarios, whose traces go into the same list of segments, and hook pen commands in
 * with atMinute.
 */
#include "harness.h"
#include "lesson/memo/memo_pen.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

class MemoPenTest : public QObject {
    Q_OBJECT
private slots:
    // Pens 0 to 3 are the thin row and 4 to 7 the bold one, so i and i + 4 share a colour and the
    // bold width is twice the thin: 6 for 3, or 20 for the eraser's 10.
    void palette_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<int>("width");
        QTest::newRow("thin red") << 0 << 12 << "#ff0000" << 3;
        QTest::newRow("thin green") << 1 << 10 << "#00ff00" << 3;
        QTest::newRow("thin blue") << 2 << 9 << "#0000ff" << 3;
        // The eraser draws as the other pens do: its stroke adds a wide yellow segment of its own.
        QTest::newRow("thin eraser") << 3 << 14 << "#ffff00" << 10;
        QTest::newRow("bold red") << 4 << 12 << "#ff0000" << 6;
        QTest::newRow("bold green") << 5 << 10 << "#00ff00" << 6;
        QTest::newRow("bold blue") << 6 << 9 << "#0000ff" << 6;
        QTest::newRow("bold eraser") << 7 << 14 << "#ffff00" << 20;
    }
    void palette()
    {
        QFETCH(int, index);
        QFETCH(int, colour);
        QFETCH(QString, rgb);
        QFETCH(int, width);
        Harness h;
        // Without memo mode the press would be ignored and there would be no last segment to read.
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::of(CommandKind::choosePen, index));
        QCOMPARE(int(h.lesson.penState().penColour), colour);
        QCOMPARE(h.view.panel.penWidth, width);
        h.lesson.handle(Command::pen(CommandKind::penPressed, {100, 100}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {120, 130}));
        const PanelSegment &seg = h.view.panel.segments.back();
        // The colour is optional, as a trace's segment has none; this check leaves the test before
        // the next line could read an empty one.
        QVERIFY(seg.colour);
        QCOMPARE(QString::asprintf("#%02x%02x%02x", seg.colour->r, seg.colour->g, seg.colour->b), rgb);
        QCOMPARE(seg.width, width);
    }

    void toggleEnablesThePaletteInOrder()
    {
        Harness h;
        // Pen 6, bold blue, is chosen while memo mode is still off and has to last through both
        // toggles: colour 9 and width 6 at the end.
        h.lesson.handle(Command::of(CommandKind::choosePen, 6));
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        for (int i = 0; i < 8; ++i)
            QVERIFY(h.view.isEnabled(penButton(i)));
        QVERIFY(h.view.isEnabled(Control::thinRowLabel));
        QVERIFY(h.view.isEnabled(Control::boldRowLabel));
        QVERIFY(h.lesson.penState().memoMode);
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        for (int i = 0; i < 8; ++i)
            QVERIFY(!h.view.isEnabled(penButton(i)));
        QVERIFY(!h.view.isEnabled(Control::boldRowLabel));
        QVERIFY(!h.lesson.penState().memoMode);
        // The toggle keeps the pen.
        QCOMPARE(int(h.lesson.penState().penColour), 9);
        QCOMPARE(h.view.panel.penWidth, 6);
    }

    void memoOffIgnoresStrokes()
    {
        Harness h;
        // With memo mode off the press starts no stroke, so the move after it has nothing to
        // continue.
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10, 10}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {50, 50}));
        h.lesson.handle(Command::pen(CommandKind::penReleased, {}));
        QVERIFY(h.view.panel.segments.empty());
        QVERIFY(!h.lesson.penState().penDown);
    }

    // Segments come from moves alone, so a click leaves no dot. The release must end the stroke,
    // or the later move would draw a line from {10, 10} to {30, 30}.
    void pressAndReleaseWithoutMoveLeaveNoMark()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10, 10}));
        h.lesson.handle(Command::pen(CommandKind::penReleased, {}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {30, 30})); // no button held now
        QVERIFY(h.view.panel.segments.empty());
    }

    void strokeIsAChainOfSegments()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10.25f, 20.5f}));
        // Once begun, the stroke goes on even if memo mode goes off.
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {30.75f, 21.5f}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {40, 60}));
        const auto &segs = h.view.panel.segments;
        QCOMPARE(segs.size(), std::size_t(2));
        // x as delivered, y rounded with a half to the even row.
        QCOMPARE(segs[0].from, (PointF{10.25f, 20}));
        // A segment's end keeps the delivered y, while the start stored for the next one is a
        // whole row. So 20.5 starts at 20, and 21.5 ends the first segment as it is but starts the
        // second at 22, half a row further down.
        QCOMPARE(segs[0].to, (PointF{30.75f, 21.5f}));
        QCOMPARE(segs[1].from, (PointF{30.75f, 22}));
        QCOMPARE(h.lesson.penState().lastY, std::int16_t(60));
    }

    // Presses aren't counted: after two of them a single release leaves no stroke, and the move
    // draws nothing.
    void releasingEitherOfTwoButtonsEndsTheStroke()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10, 10}));
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10, 10}));
        h.lesson.handle(Command::pen(CommandKind::penReleased, {}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {40, 40}));
        QVERIFY(h.view.panel.segments.empty());
    }

    void farOutsideThePanelStaysSafe()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        // lastY is 16 bits wide, and converting a float beyond that range is undefined in C++, so
        // the row has to be limited first: 1e9 becomes 32767 and −1e9 becomes −32768.
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10, 1e9f}));
        QCOMPARE(h.lesson.penState().lastY, std::int16_t(32767));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {10, -1e9f}));
        QCOMPARE(h.lesson.penState().lastY, std::int16_t(-32768));
    }

    void resetWipesStrokesAndPutsTheThinRedPenBack()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        // Pen 7 has colour 14 and width 20, so the 12 and 3 below can come only from the reset.
        h.lesson.handle(Command::of(CommandKind::choosePen, 7));
        h.lesson.handle(Command::pen(CommandKind::penPressed, {10, 10}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {40, 40}));
        h.lesson.handle(Command::of(CommandKind::reset));
        QVERIFY(h.view.panel.segments.empty());
        QCOMPARE(int(h.lesson.penState().penColour), 12);
        QCOMPARE(h.view.panel.penWidth, 3);
        QVERIFY(!h.lesson.penState().memoMode);
        QVERIFY(!h.lesson.penState().penDown); // the stroke has ended too
        // The button may still be down when the reset comes; its next move must not carry the old
        // stroke on.
        h.lesson.handle(Command::pen(CommandKind::penMoved, {60, 60}));
        QVERIFY(h.view.panel.segments.empty());
    }

    void drawingWhileARunPlays()
    {
        Harness h;
        // The hooks are set before the scenario is sent, as handle plays the whole run before it
        // returns. The stroke spans three minutes: pressed at 20, moved at 21, released at 22.
        h.atMinute(20, 1, [&] {
            h.lesson.handle(Command::of(CommandKind::toggleMemo));
            h.lesson.handle(Command::of(CommandKind::choosePen, 2));
            h.lesson.handle(Command::pen(CommandKind::penPressed, {300, 300}));
        });
        h.atMinute(21, 1, [&] { h.lesson.handle(Command::pen(CommandKind::penMoved, {320, 300})); });
        h.atMinute(22, 1, [&] { h.lesson.handle(Command::pen(CommandKind::penReleased, {})); });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        // The stroke sits among the trace's segments in the order they ran.
        const auto &segs = h.view.panel.segments;
        // The run leaves 81 trace segments and the single move adds one, which makes 82. By the
        // move at minute 21 the trace has 22 segments, at indexes 0 to 21, so the stroke's takes
        // index 22 and the trace goes on at 23.
        QCOMPARE(segs.size(), std::size_t(82));
        QCOMPARE(segs[22].from, (PointF{300, 300}));
        QCOMPARE(segs[22].colour, (std::optional<Rgb>{Rgb{0, 0, 255}}));
        QVERIFY(!segs[23].colour);
        QCOMPARE(h.minute(), 81);
    }

    // What the pen sends never waits, in a fast run, a paused one or one
    // held for 「次」: the page runs it on the waiting run's own stack.
    void penCommandsNeverWait_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<bool>("paused");
        QTest::newRow("automatic") << Scenario::asanAutomatic << false;
        QTest::newRow("automatic, paused") << Scenario::asanAutomatic << true;
        QTest::newRow("manual") << Scenario::asanManual << false;
    }
    void penCommandsNeverWait()
    {
        QFETCH(Scenario, scenario);
        QFETCH(bool, paused);
        Harness h;
        h.autoNext = true;
        int kinds = 0;
        h.atMinute(3, 1, [&] {
            // Memo mode goes on one pump before the sweep, so that the pen commands there really
            // draw instead of being ignored.
            h.lesson.handle(Command::of(CommandKind::toggleMemo));
            if (paused)
                h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        // At the next pump: the pause's own, if paused.
        h.atMinute(3, 1, [&] {
            QCOMPARE(h.lesson.clockState().paused, paused);
            const int pumps = h.pump.pumps;
            // Walks the enum by number and lets commandNeverWaits pick the kinds to send. The walk
            // ends at takeProblem, so a kind declared after that one would be left out.
            for (int k = 0; k <= int(CommandKind::takeProblem); ++k) {
                const CommandKind kind{k};
                if (!commandNeverWaits(kind))
                    continue;
                ++kinds;
                h.lesson.handle(Command::pen(kind, {300, 200 + float(k)}));
                h.lesson.handle({kind, 1, {310, 200}}); // Shift held
            }
            // Waiting goes through the pump, so an equal count shows that none of the commands
            // sent above waited.
            QCOMPARE(h.pump.pumps, pumps);
            // Resumed only after the count is compared, so the toggle can't disturb it; the run
            // has to go on to reach minute 81.
            if (paused)
                h.lesson.handle(Command::of(CommandKind::togglePause));
        });
        h.lesson.handle(Command::scenario(scenario));
        // Guards against a sweep that found no kinds or a hook that never ran, since the checks
        // inside would then be skipped without a failure.
        QCOMPARE(kinds, 4);
        QCOMPARE(h.minute(), 81);
        QCOMPARE(h.depth(), 0);
    }
};

QTEST_APPLESS_MAIN(MemoPenTest)
#include "memo_pen_test.moc"
