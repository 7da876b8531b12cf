#include "harness.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

class InitialScreenTest : public QObject {
    Q_OBJECT
private slots:
    void gridGeometry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("x1");
        QTest::addColumn<float>("y1");
        QTest::addColumn<float>("x2");
        QTest::addColumn<float>("y2");
        QTest::addColumn<int>("width");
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
        const GridLineState &line = h.view.scene.grid.at(index);
        QCOMPARE(line.from, (PointF{x1, y1}));
        QCOMPARE(line.to, (PointF{x2, y2}));
        QCOMPARE(line.width, width);
        QVERIFY(line.visible);
    }

    void gridIsMadeOnceAndOutlivesResets()
    {
        Harness h;
        QCOMPARE(h.view.gridAdds, kGridLineCount);
        const auto grid = h.view.scene.grid;
        QCOMPARE(int(grid.size()), kGridLineCount);
        QCOMPARE(grid.begin()->first, 1);
        h.lesson.syokiClick();
        h.lesson.simClick();
        h.lesson.scenarioClick(Scenario::a1);
        QCOMPARE(h.view.gridAdds, kGridLineCount);
        QVERIFY(h.view.scene.grid == grid);
    }

    void resetScene()
    {
        Harness h;
        const Scene &s = h.view.scene;
        QCOMPARE(h.view.top(Figure::bsan), 104.f);
        QCOMPARE(h.view.top(Figure::asan), 104.f);
        QCOMPARE(h.view.top(Figure::bus), 504.f);
        QCOMPARE(h.view.text(TextBox::text1).text, std::string("0"));
        QCOMPARE(h.view.text(TextBox::text2).top, 512.f);
        QCOMPARE(h.view.text(TextBox::text2).left, 160.f);
        QCOMPARE(h.view.text(TextBox::text3).top, 512.f);
        QCOMPARE(h.view.text(TextBox::text4).top, 512.f);
        QCOMPARE(h.view.line(Line::line4_0).from, (PointF{135, 648}));
        QCOMPARE(h.view.line(Line::line4_0).to, (PointF{165, 648}));
        QCOMPARE(h.view.line(Line::line3_0).from, (PointF{200, 648}));
        QCOMPARE(h.view.line(Line::line5_0).to, (PointF{285, 648}));
        QCOMPARE(h.view.line(Line::line3_1).from, (PointF{8, 520}));
        QCOMPARE(h.view.line(Line::line4_1).to, (PointF{64, 520}));
        QCOMPARE(h.view.line(Line::line5_1).from, (PointF{72, 520}));
        QCOMPARE(h.view.line(Line::line6).to, (PointF{128, 520}));
        // sim starts unchecked: figures and the map's keys hidden.
        for (Figure f : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(!h.view.visible(f));
        QVERIFY(!h.view.line(Line::line4_0).visible);
        QVERIFY(h.view.line(Line::line4_1).visible); // the panel's keep theirs
        QVERIFY(!h.view.isEnabled(Control::tugihe));
        for (int i = 0; i < 8; ++i)
            QVERIFY(!h.view.isEnabled(option1(i)));
        QVERIFY(!h.view.isEnabled(Control::label4_1));
        QVERIFY(!h.view.isEnabled(Control::label4_2));
        QCOMPARE(s.penWidth, 3);
        QVERIFY(s.segments.empty());
        const FormState &f = h.lesson.state();
        QCOMPARE(f.stepflag, std::int16_t(1));
        QCOMPARE(f.pencolor, std::int16_t(12));
        QCOMPARE(f.memo, 0);
        QCOMPARE(f.pendown, std::int16_t(0));
    }

    void labelsArePrintedExactlyOnce()
    {
        Harness h;
        for (int i = 0; i < 3; ++i)
            h.lesson.syokiClick();
        const std::vector<PanelPrint> expected{
            {{50, 445}, 23, "0      10    20    30     40    50    60    70     80"},
            {{0, 325}, 21, " 1000"},
            {{0, 225}, 21, " 2000"},
            {{0, 125}, 21, " 3000"},
            {{0, 25}, 21, " 4000"},
            {{35, 5}, 16, "(m)"},
            {{640, 480}, 16, "(分)"},
        };
        QCOMPARE(h.view.scene.prints.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(h.view.scene.prints[i] == expected[i], expected[i].text.c_str());
        QCOMPARE(expected[0].text.size(), std::size_t(53));
        QCOMPARE(h.view.clears, 4);
    }

    void twoResetsEqualOne()
    {
        Harness h;
        h.view.setCheck(Check::sim, 1);
        h.lesson.command5Click();
        h.lesson.option1Click(7);
        h.lesson.syokiClick();
        const Scene once = h.view.scene;
        const FormState stateOnce = h.lesson.state();
        h.lesson.syokiClick();
        QVERIFY(h.view.scene == once);
        QCOMPARE(h.lesson.state().pencolor, stateOnce.pencolor);
        QCOMPARE(h.lesson.state().memo, stateOnce.memo);
    }

    void resetAfterARunRestoresTheFirstScene()
    {
        Harness h;
        const Scene first = h.view.scene;
        for (Check c : {Check::iti, Check::jikan, Check::atai, Check::atai2})
            h.view.setCheck(c, 1);
        h.lesson.scenarioClick(Scenario::abus1);
        QVERIFY(!(h.view.scene == first));
        h.lesson.syokiClick();
        // Only what the reset leaves alone may differ: the boxes' texts and
        // lefts, and the check boxes.
        Scene after = h.view.scene;
        after.checks = first.checks;
        for (std::size_t i = 1; i < after.texts.size(); ++i) {
            after.texts[i].text = first.texts[i].text;
            if (i > 1)
                after.texts[i].left = first.texts[i].left;
        }
        QVERIFY(after == first);
        QCOMPARE(h.minute(), 81); // the reset leaves the clock alone
    }

    void simulationBox()
    {
        Harness h;
        h.view.setCheck(Check::sen, 0);
        h.view.setCheck(Check::sim, 1); // the box changes before its click
        h.lesson.simClick();
        for (Figure f : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(h.view.visible(f));
        for (Line l : {Line::line3_0, Line::line4_0, Line::line5_0})
            QVERIFY(h.view.line(l).visible);
        QCOMPARE(h.view.check(Check::sen), 0); // checking sim leaves sen

        h.view.setCheck(Check::sim, 0);
        h.lesson.simClick();
        for (Figure f : {Figure::asan, Figure::bsan, Figure::bus})
            QVERIFY(!h.view.visible(f));
        QCOMPARE(h.view.check(Check::sen), 1); // unchecking it checks sen
        QCOMPARE(h.view.clears, 3);
    }

    void quitEndsOnceAndKeepsItsStatus()
    {
        Harness h;
        h.lesson.endClick();
        QVERIFY(h.lesson.quitting());
        QVERIFY(h.view.closed);
        QCOMPARE(h.lesson.exitStatus(), 0);
        h.view.closed = false;
        h.lesson.endClick(); // closing the window afterwards changes nothing
        QVERIFY(!h.view.closed);
        // Nothing runs any more once the program is ending.
        const int pumps = h.pump.pumps;
        h.lesson.scenarioClick(Scenario::a1);
        QCOMPARE(h.pump.pumps, pumps);
    }
};

QTEST_APPLESS_MAIN(InitialScreenTest)
#include "initial_screen_test.moc"
