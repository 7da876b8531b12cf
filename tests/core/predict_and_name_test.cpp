// Predict, then reveal: the trace hidden while the run goes on, and shown
// again as it stands; a straight pen line for the prediction; and each
// line's name at its head.

#include "designed_motion.h"
#include "harness.h"
#include "lesson/base/panel_box.h"
#include "lesson/scenario/overlays.h"

#include <QTest>

#include <algorithm>

using namespace lesson;
using namespace lesson::test;

Q_DECLARE_METATYPE(lesson::Figure)

namespace {

const Command kHide = Command::of(CommandKind::toggleTrace);
const Command kNames = Command::of(CommandKind::toggleLineNames);

using Box = PanelBox;

// A mover's line as an uninterrupted run draws it, from `first` to `last`.
struct DrawnLine {
    MoverPosition (*law)(int);
    int first, last;
    bool crosses(const Box &box) const
    {
        for (int m = first + 1; m <= last; ++m)
            if (box.crossedBy(law(m - 1).point, law(m).point))
                return true;
        return false;
    }
};

Box labelBox(const FakeView &view, Figure mover)
{
    const ItemShown &label = view.headLabel(mover);
    return {label.at.x, label.at.y, kHeadLabels[std::size_t(mover)].width, kHeadLabelHeight};
}

} // namespace

class PredictAndNameTest : public QObject {
    Q_OBJECT
private slots:
    // Hidden before or during a run, the trace is kept as it is drawn; shown
    // again it is the trace never hidden. Figures and values go on as ever.
    void hiddenThenShownEqualsNeverHidden_data()
    {
        QTest::addColumn<int>("hideAt"); // -1: before the run
        QTest::addColumn<int>("showAt"); // -1: after it
        QTest::newRow("before the run, shown after") << -1 << -1;
        QTest::newRow("at minute 20, shown at 50") << 20 << 50;
    }
    void hiddenThenShownEqualsNeverHidden()
    {
        QFETCH(int, hideAt);
        QFETCH(int, showAt);
        Harness reference;
        reference.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));

        Harness h;
        if (hideAt < 0)
            h.lesson.handle(kHide);
        else
            h.atMinute(hideAt, 1, [&] { h.lesson.handle(kHide); });
        std::size_t shownWhileHidden = 99;
        float busTopWhileHidden = 0;
        h.atMinute(40, 1, [&] {
            shownWhileHidden = h.view.panel.segments.size();
            busTopWhileHidden = h.view.top(Figure::bus);
        });
        if (showAt >= 0)
            h.atMinute(showAt, 1, [&] { h.lesson.handle(kHide); });
        h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        QCOMPARE(shownWhileHidden, std::size_t(0));
        QCOMPARE(busTopWhileHidden, graph::figureTop(float(busAt(40).point.y)));
        if (showAt < 0) {
            QVERIFY(h.view.scene[Cue::traceHidden].visible);
            h.lesson.handle(kHide);
        }
        QVERIFY(!h.view.scene[Cue::traceHidden].visible);
        QVERIFY(h.view.shown() == reference.view.shown());
    }

    // The pen still draws while the trace is hidden; the reset and nested
    // runs keep the choice.
    void hiddenTraceKeepsThroughResetsAndNestedRuns()
    {
        Harness h;
        h.lesson.handle(kHide);
        h.atMinute(10, 1, [&] {
            h.lesson.handle(Command::of(CommandKind::toggleMemo));
            h.lesson.handle(Command::pen(CommandKind::penPressed, {100, 100}));
            h.lesson.handle(Command::pen(CommandKind::penMoved, {200, 200}));
            h.lesson.handle(Command::pen(CommandKind::penReleased, {}));
            h.lesson.handle(Command::scenario(Scenario::bsanAutomatic)); // its reset wipes the ink
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QVERIFY(!h.lesson.tracesShown());
        QVERIFY(h.view.scene[Cue::traceHidden].visible);
        QCOMPARE(h.view.panel.segments.size(), std::size_t(0));
        h.lesson.handle(Command::of(CommandKind::reset));
        QVERIFY(!h.lesson.tracesShown());
        h.lesson.handle(kHide);
        QCOMPARE(h.view.panel.segments.size(), std::size_t(0)); // the reset wiped the trace
    }

    // Shift held: one straight stroke from the press to the release, shown
    // as a preview line while dragged; undo takes it back as one.
    void shiftDrawsOneStraightStroke()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::of(CommandKind::choosePen, 6)); // bold blue
        h.lesson.handle({CommandKind::penPressed, 1, {100, 400}});
        h.lesson.handle(Command::pen(CommandKind::penMoved, {300, 250}));
        h.lesson.handle(Command::pen(CommandKind::penMoved, {500, 100}));
        const ItemShown preview = h.view.line(Line::penPreview);
        const std::size_t whileDragged = h.view.panel.segments.size();
        h.lesson.handle(Command::pen(CommandKind::penReleased, {}));
        QCOMPARE(whileDragged, std::size_t(0));
        QVERIFY(preview.visible);
        QCOMPARE(preview.at, (PointF{100, 400}));
        QCOMPARE(preview.to, (PointF{500, 100}));
        QCOMPARE(preview.colour, classicColour(9));
        QCOMPARE(preview.width, 6);
        QVERIFY(!h.view.line(Line::penPreview).visible);
        QCOMPARE(h.view.panel.segments.size(), std::size_t(1));
        QCOMPARE(h.view.panel.segments.front(), (PanelSegment{{100, 400}, {500, 100}, 6, classicColour(9)}));
        h.lesson.handle(Command::of(CommandKind::undoInk));
        QCOMPARE(h.view.panel.segments.size(), std::size_t(0));
    }

    // At the minute-30 meeting both names read: neither covers the other,
    // nor its own line's newest segment, nor a value box.
    void namesAtTheMeetingStayClear()
    {
        Harness h;
        for (Check c : {Check::positionGuides, Check::timeGuide, Check::timeValue, Check::distanceValues})
            h.setCheck(c, true);
        h.lesson.handle(kNames);
        Box a{}, b{};
        PointF aHead{}, bHead{}, aPrevious{}, bPrevious{};
        h.atMinute(30, 1, [&] {
            QVERIFY(h.view.headLabel(Figure::asan).visible && h.view.headLabel(Figure::bsan).visible);
            a = labelBox(h.view, Figure::asan);
            b = labelBox(h.view, Figure::bsan);
            aHead = asanAt(30).point, bHead = bsanAt(30).point;
            aPrevious = asanAt(29).point, bPrevious = bsanAt(29).point;
        });
        h.lesson.handle(Command::scenario(Scenario::asanBsanAutomatic));
        QVERIFY(!a.meets(b));
        QVERIFY(!a.crossedBy(aPrevious, aHead));
        QVERIFY(!b.crossedBy(bPrevious, bHead));
        QVERIFY(a.x >= 66 && b.x >= 66); // the distance boxes' column
        const Box timeValue{float(graph::x(30)) - 25, 444, 41, 28};
        QVERIFY(!a.meets(timeValue) && !b.meets(timeValue));
    }

    // At the end of every two-mover run the names stand at the lines' ends,
    // clear of each other and inside the panel; the reset takes them away
    // and keeps the choice.
    void namesAtTheEndOfEveryTwoMoverRun_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<Figure>("second");
        QTest::newRow("A-san and B-san") << Scenario::asanBsanAutomatic << Figure::bsan;
        QTest::newRow("A-san and the bus") << Scenario::asanBusAutomatic << Figure::bus;
    }
    void namesAtTheEndOfEveryTwoMoverRun()
    {
        QFETCH(Scenario, scenario);
        QFETCH(Figure, second);
        Harness h;
        h.lesson.handle(kNames);
        h.lesson.handle(Command::scenario(scenario));
        const Box a = labelBox(h.view, Figure::asan), other = labelBox(h.view, second);
        QVERIFY(h.view.headLabel(Figure::asan).visible && h.view.headLabel(second).visible);
        QVERIFY(!a.meets(other));
        for (const Box &box : {a, other})
            QVERIFY(box.x >= 0 && box.y >= 0 && box.x + box.w <= 677 && box.y + box.h <= 501);
        h.lesson.handle(Command::of(CommandKind::reset));
        QVERIFY(!h.view.headLabel(Figure::asan).visible && !h.view.headLabel(second).visible);
        QVERIFY(h.lesson.lineNamesShown());
    }

    // At every minute of every two-mover run, with every value shown: each
    // name stands inside the panel, off the value boxes and the other name,
    // and clear of its own line. A name changes its place beside its head
    // only when the place it had is no longer clear, of those and of the
    // other line.
    void namesClearOfTheirLinesAtEveryMinute_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<Figure>("second");
        QTest::newRow("A-san and B-san") << Scenario::asanBsanAutomatic << Figure::bsan;
        QTest::newRow("A-san and B-san, by hand") << Scenario::asanBsanManual << Figure::bsan;
        QTest::newRow("A-san and the bus") << Scenario::asanBusAutomatic << Figure::bus;
        QTest::newRow("A-san and the bus, by hand") << Scenario::asanBusManual << Figure::bus;
    }
    void namesClearOfTheirLinesAtEveryMinute()
    {
        QFETCH(Scenario, scenario);
        QFETCH(Figure, second);
        Harness h;
        h.autoNext = true;
        for (Check c : {Check::positionGuides, Check::timeGuide, Check::timeValue, Check::distanceValues})
            h.setCheck(c, true);
        h.lesson.handle(kNames);
        const bool bsan = second == Figure::bsan;
        const auto secondAt = bsan ? bsanAt : busAt;
        const int secondFirst = bsan ? 10 : 0, secondLast = bsan ? 63 : 80;
        struct Name {
            PointF head;
            Box box;
            bool shown;
        };
        // Each minute's names as its wait shows them; a manual run's last
        // minute has no wait, and shows as the run ends.
        std::vector<std::array<Name, 2>> minutes(81);
        std::vector<bool> seen(81);
        const auto look = [&](int m) {
            if (h.depth() > 1 || m > 80 || seen[std::size_t(m)])
                return;
            seen[std::size_t(m)] = true;
            const int s = std::clamp(m, secondFirst, secondLast);
            // B-san's line starts as B-san sets off after minute 10.
            const bool secondMoves = !bsan || m > secondFirst;
            minutes[std::size_t(m)] = {{{asanAt(m).point, labelBox(h.view, Figure::asan), true},
                                        {secondAt(s).point, labelBox(h.view, second), secondMoves}}};
            QVERIFY(h.view.headLabel(Figure::asan).visible);
            QCOMPARE(h.view.headLabel(second).visible, secondMoves);
        };
        h.pump.onPump = [&, onPump = h.pump.onPump] {
            look(h.minute());
            onPump();
        };
        h.lesson.handle(Command::scenario(scenario));
        h.lesson.handle(Command::scenario(scenario)); // the end, at minute 80, seen below
        for (int m = 0; m <= 80; ++m) {
            const DrawnLine lines[2] = {{asanAt, 0, m}, {secondAt, secondFirst, std::clamp(m, secondFirst, secondLast)}};
            const Box timeValue{float(graph::x(m)) - 25, 444, 41, 28};
            const auto clearOf = [&](const Box &box, int n, bool ofTheOtherLine) {
                const Name &other = minutes[std::size_t(m)][std::size_t(1 - n)];
                const Box near = box.grown(kHeadLabelClearance);
                return box.x >= 66 && box.y >= 0 && box.x + box.w <= graph::kPanelWidth &&
                       box.y + box.h <= graph::kPanelHeight && !box.meets(timeValue) &&
                       !(other.shown && box.meets(other.box)) && !lines[n].crosses(near) &&
                       !(ofTheOtherLine && lines[1 - n].crosses(near));
            };
            for (int n = 0; n < 2; ++n) {
                const Name &now = minutes[std::size_t(m)][std::size_t(n)];
                if (!now.shown)
                    continue;
                QVERIFY2(clearOf(now.box, n, false), qPrintable(QString("minute %1, name %2").arg(m).arg(n)));
                if (m == 0)
                    continue;
                // The place it had, beside the head where it is now.
                const Name &before = minutes[std::size_t(m - 1)][std::size_t(n)];
                if (!before.shown)
                    continue;
                const float dx = before.box.x - before.head.x, dy = before.box.y - before.head.y;
                if (dx == now.box.x - now.head.x && dy == now.box.y - now.head.y)
                    continue;
                const Box kept{now.head.x + dx, now.head.y + dy, now.box.w, now.box.h};
                QVERIFY2(!clearOf(kept, n, true), qPrintable(QString("moved at minute %1, name %2").arg(m).arg(n)));
            }
        }
    }

    // Off as designed: no name is ever shown, nor moved from where it is laid out.
    void namesAreOffAsDesigned()
    {
        Harness h;
        h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        for (Figure mover : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(h.view.headLabel(mover) == LessonLayout::laidOutScene()[HeadLabel{mover}]);
    }
};

QTEST_APPLESS_MAIN(PredictAndNameTest)
#include "predict_and_name_test.moc"
