/*
 * Checks what the lesson shows before any run, and what a reset brings back. Each test builds its
 * own Harness, sends commands through h.lesson.handle and reads the outcome from h.view, which
 * holds the scene's items, the panel's prints and segments, and a count of clears. As handle
 * returns only once a run has finished, a test can look at the final state on the very next line.
 * No state passes from one test to another, so their order doesn't matter.
 */
#include "harness.h"

#include <algorithm>

#include <QTest>

using namespace lesson;
using namespace lesson::test;

class InitialScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls gridGeometry once per row here, pairing the two by the _data suffix. The rows
    // sample the grid's scale: y = 440 − metres / 10 and x = 70 + 7 × minutes, so 4000 m lies at
    // 440 − 400 = 40 and minute 80 at 70 + 560 = 630.
    void gridGeometry_data()
    {
        // Column names have to match the QFETCH variables, and column types the streamed values,
        // hence the f on each coordinate.
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("x1");
        QTest::addColumn<float>("y1");
        QTest::addColumn<float>("x2");
        QTest::addColumn<float>("y2");
        QTest::addColumn<int>("width");
        // Numbers start at 1: the rows run from 1 to 5, bottom up, and the columns from 6 to 14,
        // left to right.
        QTest::newRow("time axis") << 1 << 70.f << 440.f << 650.f << 440.f << 3;
        QTest::newRow("1000 m") << 2 << 70.f << 340.f << 650.f << 340.f << 2;
        QTest::newRow("4000 m") << 5 << 70.f << 40.f << 650.f << 40.f << 2;
        QTest::newRow("distance axis") << 6 << 70.f << 440.f << 70.f << 10.f << 3;
        QTest::newRow("minute 10") << 7 << 140.f << 440.f << 140.f << 10.f << 2;
        QTest::newRow("minute 80") << 14 << 630.f << 440.f << 630.f << 10.f << 2;
    }
    void gridGeometry()
    {
        QFETCH(int, index);
        QFETCH(float, x1);
        QFETCH(float, y1);
        QFETCH(float, x2);
        QFETCH(float, y2);
        QFETCH(int, width);
        Harness h;
        const ItemShown &line = h.view.scene[GridLine{index}];
        QCOMPARE(line.at, (PointF{x1, y1}));
        QCOMPARE(line.to, (PointF{x2, y2}));
        QCOMPARE(line.width, width);
        QVERIFY(line.visible);
    }

    void gridOutlivesResets()
    {
        Harness h;
        // Reads the scene afresh at each call, as it holds h by reference, and copies the lines
        // out; so the list in first stays as it was while the commands below work on the scene.
        const auto grid = [&h] {
            std::vector<ItemShown> lines;
            for (int index = 1; index <= kGridLineCount; ++index)
                lines.push_back(h.view.scene[GridLine{index}]);
            return lines;
        };
        const std::vector<ItemShown> first = grid();
        // Five rows every 1000 m and nine columns every 10 minutes; the
        // rest, for problems of finer grids, hidden.
        QCOMPARE(std::count_if(first.begin(), first.end(), [](const ItemShown &line) { return line.visible; }), 14);
        h.lesson.handle(Command::of(CommandKind::reset));
        h.lesson.handle(Command::of(CommandKind::toggleSimulation));
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        // All kGridLineCount lines are compared, the hidden ones included.
        QVERIFY(grid() == first);
    }

    void resetScene()
    {
        Harness h;
        const PanelShown &s = h.view.panel;
        // The tops lie 504 − 104 = 400 apart, as far as the graph's rows for 0 m and 4000 m (440 −
        // 40).
        QCOMPARE(h.view.top(Figure::bsan), 104.f);
        QCOMPARE(h.view.top(Figure::asan), 104.f);
        QCOMPARE(h.view.top(Figure::bus), 504.f);
        QCOMPARE(h.view.text(TextBox::minute).text, std::string("0"));
        QCOMPARE(h.view.text(TextBox::timeValue).at.y, 512.f);
        QCOMPARE(h.view.text(TextBox::timeValue).at.x, 160.f);
        QCOMPARE(h.view.text(TextBox::distance).at.y, 512.f);
        QCOMPARE(h.view.text(TextBox::secondDistance).at.y, 512.f);
        QCOMPARE(h.view.line(Line::asanMapGuide).at, (PointF{135, 648}));
        QCOMPARE(h.view.line(Line::asanMapGuide).to, (PointF{165, 648}));
        QCOMPARE(h.view.line(Line::bsanMapGuide).at, (PointF{200, 648}));
        QCOMPARE(h.view.line(Line::busMapGuide).to, (PointF{285, 648}));
        QCOMPARE(h.view.line(Line::bsanPanelGuide).at, (PointF{8, 520}));
        QCOMPARE(h.view.line(Line::asanPanelGuide).to, (PointF{64, 520}));
        QCOMPARE(h.view.line(Line::busPanelGuide).at, (PointF{72, 520}));
        QCOMPARE(h.view.line(Line::timeGuide).to, (PointF{128, 520}));
        // sim starts unchecked: figures and the map's keys hidden.
        for (Figure f : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(!h.view.visible(f));
        QVERIFY(!h.view.line(Line::asanMapGuide).visible);
        QVERIFY(h.view.line(Line::asanPanelGuide).visible); // the panel's keep theirs
        QVERIFY(!h.view.isEnabled(Control::next));
        for (int i = 0; i < 8; ++i)
            QVERIFY(!h.view.isEnabled(penButton(i)));
        QVERIFY(!h.view.isEnabled(Control::thinRowLabel));
        QVERIFY(!h.view.isEnabled(Control::boldRowLabel));
        // Width 3 with colour 12 below is the palette's pen 0, thin red.
        QCOMPARE(s.penWidth, 3);
        QVERIFY(s.segments.empty());
        QVERIFY(h.lesson.clockState().stepReleased);
        const MemoPen::State &pen = h.lesson.penState();
        QCOMPARE(pen.penColour, std::int16_t(12));
        QVERIFY(!pen.memoMode);
        QVERIFY(!pen.penDown);
    }

    // The labels outlive the clears: three more resets must leave the same fifteen prints, in this
    // order. A distance label starts 15 above its row, so the one for 1000 m is at 340 − 15 = 325.
    void labelsArePrintedExactlyOnce()
    {
        Harness h;
        for (int i = 0; i < 3; ++i)
            h.lesson.handle(Command::of(CommandKind::reset));
        // 0 left of the origin, 10 to 80 centred under their grid lines.
        const std::vector<PanelPrint> expected{
            {{50, 445}, 23, "0"},
            {{140, 445}, 23, "10", true},
            {{210, 445}, 23, "20", true},
            {{280, 445}, 23, "30", true},
            {{350, 445}, 23, "40", true},
            {{420, 445}, 23, "50", true},
            {{490, 445}, 23, "60", true},
            {{560, 445}, 23, "70", true},
            {{630, 445}, 23, "80", true},
            {{0, 325}, 21, " 1000"},
            {{0, 225}, 21, " 2000"},
            {{0, 125}, 21, " 3000"},
            {{0, 25}, 21, " 4000"},
            {{35, 5}, 16, "(m)"},
            {{640, 480}, 16, "(分)"},
        };
        // Sizes are compared first: a failed QCOMPARE leaves the test, which keeps the loop within
        // both lists.
        QCOMPARE(h.view.panel.prints.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(h.view.panel.prints[i] == expected[i], expected[i].text.c_str());
        // One clear from setting up and one for each of the three resets.
        QCOMPARE(h.view.clears, 4);
    }

    void twoResetsEqualOne()
    {
        Harness h;
        // Simulation on, memo on and pen 7 chosen give the first reset something to undo; without
        // them the comparison would hold even if a reset did nothing.
        h.setCheck(Check::simulation, true);
        h.lesson.handle(Command::of(CommandKind::toggleMemo));
        h.lesson.handle(Command::of(CommandKind::choosePen, 7));
        h.lesson.handle(Command::of(CommandKind::reset));
        const Shown once = h.view.shown();
        // Copied, since a reference into the lesson could follow the second reset and be compared
        // with itself.
        const MemoPen::State penOnce = h.lesson.penState();
        h.lesson.handle(Command::of(CommandKind::reset));
        QVERIFY(h.view.shown() == once);
        QCOMPARE(h.lesson.penState().penColour, penOnce.penColour);
        QCOMPARE(h.lesson.penState().memoMode, penOnce.memoMode);
    }

    void resetAfterARunRestoresTheFirstScene()
    {
        Harness h;
        const Shown first = h.view.shown();
        for (Check c : {Check::positionGuides, Check::timeGuide, Check::timeValue, Check::distanceValues})
            h.setCheck(c, 1);
        h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        // Shows that the run did change the scene, as otherwise the equality at the end would
        // prove nothing.
        QVERIFY(!(h.view.shown() == first));
        h.lesson.handle(Command::of(CommandKind::reset));
        // Only what the reset leaves alone may differ: the boxes' texts and
        // lefts, and the check boxes.
        Shown after = h.view.shown();
        for (int i = 0; i < kCheckCount; ++i)
            after.scene[Check(i)] = first.scene[Check(i)];
        for (TextBox box : {TextBox::timeValue, TextBox::distance, TextBox::secondDistance}) {
            after.scene[box].text = first.scene[box].text;
            // The time box's left isn't excused: the reset has to put that one back.
            if (box != TextBox::timeValue)
                after.scene[box].at.x = first.scene[box].at.x;
        }
        QVERIFY(after == first);
        // The run counts past the axis's last minute, 80, and stops at 81.
        QCOMPARE(h.minute(), 81); // the reset leaves the clock alone
    }

    void simulationBox()
    {
        Harness h;
        // Trace goes off first so that both later checks can fail: checking the simulation must
        // leave it off, and unchecking must turn it on.
        h.setCheck(Check::trace, false);
        h.setCheck(Check::simulation, true);
        for (Figure f : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(h.view.visible(f));
        for (Line l : {Line::bsanMapGuide, Line::asanMapGuide, Line::busMapGuide})
            QVERIFY(h.view.line(l).visible);
        QVERIFY(!h.view.check(Check::trace)); // checking sim leaves sen

        h.setCheck(Check::simulation, false);
        for (Figure f : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(!h.view.visible(f));
        QVERIFY(h.view.check(Check::trace)); // unchecking it checks sen
        // One clear from setting up and two more over the three box changes.
        QCOMPARE(h.view.clears, 3);
    }

    void quitEndsOnce()
    {
        Harness h;
        h.lesson.handle(Command::of(CommandKind::quit));
        QVERIFY(h.lesson.quitting());
        QVERIFY(h.view.closed);
        // Lowered by hand, so that a second quit closing the view again would show.
        h.view.closed = false;
        h.lesson.handle(Command::of(CommandKind::quit)); // closing the window afterwards changes nothing
        QVERIFY(!h.view.closed);
        // Nothing runs any more once the program is ending.
        const int pumps = h.pump.pumps;
        // A run that started would pump while it waits, so an unchanged count means the scenario
        // was turned away.
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(h.pump.pumps, pumps);
    }
};

// No application object is created, so waiting has to go through the Harness's own pump rather
// than a Qt event loop.
QTEST_APPLESS_MAIN(InitialScreenTest)
#include "initial_screen_test.moc"
