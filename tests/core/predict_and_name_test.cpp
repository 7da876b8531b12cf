// Predict, then reveal: the trace hidden while the run goes on, and shown
// again as it stands; a straight pen line for the prediction; and each
// line's name at its head.

#include "harness.h"
#include "lesson/scenario/overlays.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

Q_DECLARE_METATYPE(lesson::Figure)

namespace {

const Command kHide = Command::of(CommandKind::toggleTrace);
const Command kNames = Command::of(CommandKind::toggleLineNames);

struct Box {
    float x, y, w, h;
    bool meets(const Box &o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    // Whether a segment passes through the box, sampled along its length.
    bool crosses(PointF a, PointF b) const
    {
        for (int i = 0; i <= 20; ++i) {
            const float t = float(i) / 20;
            const float px = a.x + (b.x - a.x) * t, py = a.y + (b.y - a.y) * t;
            if (px > x && px < x + w && py > y && py < y + h)
                return true;
        }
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
        QVERIFY(!a.crosses(aPrevious, aHead));
        QVERIFY(!b.crosses(bPrevious, bHead));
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
