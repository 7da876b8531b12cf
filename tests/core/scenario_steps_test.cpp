#include "harness.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

namespace {

// A run with every overlay box checked, holding still at the wait after
// `minute` so the scene of that step can be read.
struct StepAt {
    Harness h;
    Scene scene;
    StepAt(Scenario scenario, int minute)
    {
        for (Check c : {Check::positionGuides, Check::timeGuide, Check::timeValue, Check::distanceValues})
            h.view.setCheck(c, 1);
        h.autoNext = true;
        h.atMinute(minute, 1, [this] {
            scene = h.view.scene;
            h.lesson.quit();
        });
        h.lesson.start(scenario);
    }
    const LineState &line(Line l) const { return scene.lines[std::size_t(l)]; }
    const TextState &text(TextBox b) const { return scene.texts[std::size_t(b)]; }
    float top(Figure f) const { return scene.figureTop[std::size_t(f)]; }
};

} // namespace

class ScenarioStepsTest : public QObject {
    Q_OBJECT
private slots:
    void asanMinuteZero()
    {
        StepAt s(Scenario::asanAutomatic, 0);
        QCOMPARE(s.scene.segments.size(), std::size_t(1));
        QCOMPARE(s.scene.segments[0].from, (PointF{70, 40}));
        QCOMPARE(s.scene.segments[0].to, (PointF{70, 40}));
        QVERIFY(!s.scene.segments[0].colour); // the foreground colour
        QCOMPARE(s.scene.segments[0].width, 3);
        QCOMPARE(s.line(Line::asanMapGuide).from, (PointF{153, 129}));
        QCOMPARE(s.line(Line::asanMapGuide).to, (PointF{408, 129}));
        QCOMPARE(s.line(Line::asanPanelGuide).from, (PointF{0, 40}));
        QCOMPARE(s.line(Line::asanPanelGuide).to, (PointF{70, 40}));
        QCOMPARE(s.line(Line::timeGuide).from, (PointF{70, 40}));
        QCOMPARE(s.line(Line::timeGuide).to, (PointF{70, 440}));
        QCOMPARE(s.text(TextBox::minute).text, std::string(" 0"));
        QCOMPARE(s.text(TextBox::timeValue), (TextState{" 0", 444, 45}));
        QCOMPARE(s.text(TextBox::distance), (TextState{" 4000", 25, 0}));
    }

    void asanMinuteEighty()
    {
        StepAt s(Scenario::asanAutomatic, 80); // a manual run does not wait after its last minute
        QCOMPARE(s.text(TextBox::timeValue), (TextState{" 80", 444, 605}));
        QCOMPARE(s.text(TextBox::distance), (TextState{" 0", 425, 0}));
        QCOMPARE(s.line(Line::timeGuide).from, (PointF{630, 440}));
        QCOMPARE(s.top(Figure::asan), 504.f);
        QCOMPARE(s.scene.segments.size(), std::size_t(81));
        QCOMPARE(s.scene.segments.back().from, (PointF{623, 435}));
        QCOMPARE(s.scene.segments.back().to, (PointF{630, 440}));
    }

    void bsanWaitsAtThePark()
    {
        StepAt s(Scenario::bsanAutomatic, 5);
        QVERIFY(s.scene.segments.empty());
        QCOMPARE(s.text(TextBox::timeValue), (TextState{" 5", 444, 80}));
        QCOMPARE(s.text(TextBox::distance), (TextState{" 4000", 25, 0}));
        QCOMPARE(s.line(Line::timeGuide).from, (PointF{104, 520})); // still parked
        QCOMPARE(s.line(Line::bsanMapGuide).from, (PointF{200, 648}));
        QCOMPARE(s.top(Figure::bsan), 104.f);
    }

    void bsanHalfPixels_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<QString>("metres");
        QTest::newRow("sets off") << 10 << 104.f << 140.f << 40.f << " 4000";
        QTest::newRow("minute 11") << 11 << 111.5f << 147.f << 47.5f << " 3925";
        QTest::newRow("last minute") << 63 << 501.5f << 511.f << 437.5f << " 25";
    }
    void bsanHalfPixels()
    {
        QFETCH(int, minute);
        QFETCH(float, top);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(QString, metres);
        StepAt s(Scenario::bsanAutomatic, minute);
        QCOMPARE(s.top(Figure::bsan), top);
        QCOMPARE(s.scene.segments.back().to, (PointF{x, y}));
        QCOMPARE(s.line(Line::bsanMapGuide).from, (PointF{217, y + 89}));
        QCOMPARE(s.line(Line::bsanPanelGuide).to, (PointF{x, y}));
        QCOMPARE(s.text(TextBox::distance), (TextState{metres.toStdString(), y - 15, 0}));
        // The first segment, at minute 10, is a dot at B-san's start.
        QCOMPARE(s.scene.segments.front().from, (PointF{140, 40}));
        QCOMPARE(s.scene.segments.front().to, (PointF{140, 40}));
    }

    void asanBsanOvertaking()
    {
        StepAt s(Scenario::asanBsanAutomatic, 30);
        QCOMPARE(s.top(Figure::asan), 254.f);
        QCOMPARE(s.top(Figure::bsan), 254.f);
        QCOMPARE(s.text(TextBox::distance), (TextState{" 2500", 175, 0}));
        QCOMPARE(s.text(TextBox::secondDistance), (TextState{" 2500", 175, 0}));
        QCOMPARE(s.line(Line::timeGuide).from, (PointF{280, 190}));
    }

    void asanBsanAtMinuteTen()
    {
        // B-san still at the park: its box keeps minute 9's 4000 and its
        // first segment waits for minute 11.
        StepAt s(Scenario::asanBsanAutomatic, 10);
        QCOMPARE(s.text(TextBox::secondDistance), (TextState{" 4000", 25, 0}));
        QCOMPARE(s.scene.segments.size(), std::size_t(11));
        StepAt t(Scenario::asanBsanAutomatic, 11);
        QCOMPARE(t.scene.segments.back().from, (PointF{140, 40}));
        QCOMPARE(t.scene.segments.back().to, (PointF{147, 47.5f}));
    }

    void asanBsanAfterBsanLeaves()
    {
        StepAt s(Scenario::asanBsanAutomatic, 70);
        QCOMPARE(s.top(Figure::bsan), 501.5f);
        QCOMPARE(s.text(TextBox::secondDistance), (TextState{" 25", 422.5f, 0}));
        QCOMPARE(s.line(Line::timeGuide).from, (PointF{560, 390})); // A-san's point alone
    }

    void timeGuideStartsAtTheUpperPoint_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("minute");
        QTest::addColumn<float>("top");
        QTest::newRow("ab: A-san first") << Scenario::asanBsanAutomatic << 5 << 65.f;
        QTest::newRow("ab: at minute 10 still A-san") << Scenario::asanBsanAutomatic << 10 << 90.f;
        QTest::newRow("ab: B-san ahead at 11") << Scenario::asanBsanAutomatic << 11 << 47.5f;
        QTest::newRow("ab: B-san ahead at 29") << Scenario::asanBsanAutomatic << 29 << 182.5f;
        QTest::newRow("ab: A-san again at 31") << Scenario::asanBsanAutomatic << 31 << 195.f;
        QTest::newRow("abus: A-san at 15") << Scenario::asanBusAutomatic << 15 << 115.f;
        QTest::newRow("abus: meeting at 16") << Scenario::asanBusAutomatic << 16 << 120.f;
        QTest::newRow("abus: bus at 17") << Scenario::asanBusAutomatic << 17 << 100.f;
        QTest::newRow("abus: bus at 39") << Scenario::asanBusAutomatic << 39 << 220.f;
        QTest::newRow("abus: meeting at 40") << Scenario::asanBusAutomatic << 40 << 240.f;
        QTest::newRow("abus: A-san at 41") << Scenario::asanBusAutomatic << 41 << 245.f;
        QTest::newRow("abus: A-san at 63") << Scenario::asanBusAutomatic << 63 << 355.f;
        QTest::newRow("abus: bus at 65") << Scenario::asanBusManual << 65 << 340.f;
        QTest::newRow("abus: bus at 80") << Scenario::asanBusAutomatic << 80 << 40.f;
    }
    void timeGuideStartsAtTheUpperPoint()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, minute);
        QFETCH(float, top);
        StepAt s(scenario, minute);
        QCOMPARE(s.line(Line::timeGuide).from.y, top);
        QCOMPARE(s.line(Line::timeGuide).from.x, float(70 + 7 * minute));
        QCOMPARE(s.line(Line::timeGuide).to.y, 440.f);
    }

    void asanBusMeetings_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<float>("boxTop");
        QTest::newRow("16") << 16 << " 3200" << 105.f;
        QTest::newRow("40") << 40 << " 2000" << 225.f;
        QTest::newRow("64") << 64 << " 800" << 345.f;
    }
    void asanBusMeetings()
    {
        QFETCH(int, minute);
        QFETCH(QString, metres);
        QFETCH(float, boxTop);
        StepAt s(Scenario::asanBusAutomatic, minute);
        QCOMPARE(s.text(TextBox::distance), s.text(TextBox::secondDistance));
        QCOMPARE(s.text(TextBox::distance), (TextState{metres.toStdString(), boxTop, 0}));
        QCOMPARE(s.top(Figure::asan), s.top(Figure::bus));
        const auto &segs = s.scene.segments;
        QCOMPARE(segs[segs.size() - 1].to, segs[segs.size() - 2].to);
    }

    void busAloneLeavesTheOthersAlone()
    {
        StepAt s(Scenario::busAutomatic, 40);
        QCOMPARE(s.text(TextBox::secondDistance).top, 512.f);
        QCOMPARE(s.text(TextBox::secondDistance).text, std::string("4000"));
        QCOMPARE(s.top(Figure::asan), 104.f);
        QCOMPARE(s.top(Figure::bsan), 104.f);
        QCOMPARE(s.top(Figure::bus), 304.f);
        QCOMPARE(s.text(TextBox::distance), (TextState{" 2000", 225, 0}));
        // The bus's guide starts at its figure's right edge.
        QCOMPARE(s.line(Line::busMapGuide).from, (PointF{289, 329}));
    }

    void uncheckedOverlaysStayWhereTheyWere()
    {
        Harness h;
        h.view.setCheck(Check::positionGuides, true);
        h.at([&] { return h.minute() == 20; }, [&] {
            h.view.setCheck(Check::positionGuides, false);
            h.view.setCheck(Check::trace, false);
        });
        h.at([&] { return h.minute() == 29; }, [&] { h.view.setCheck(Check::trace, true); });
        h.lesson.start(Scenario::asanAutomatic);
        // The box was unchecked in the wait after minute 20: the guides stay
        // at minute 20's place for the rest of the run.
        QCOMPARE(h.view.line(Line::asanPanelGuide).to, (PointF{210, 140}));
        // No segment for minutes 21 to 29; minute 30's joins 29 to 30.
        const auto &segs = h.view.scene.segments;
        QCOMPARE(segs.size(), std::size_t(81 - 9));
        QCOMPARE(segs[21].from, (PointF{273, 185}));
        QCOMPARE(segs[21].to, (PointF{280, 190}));
    }

    void penWidthChosenDuringARunWidensLaterSegments()
    {
        Harness h;
        h.at([&] { return h.minute() == 40; }, [&] {
            h.lesson.toggleMemo();
            h.lesson.choosePen(4);
        });
        h.lesson.start(Scenario::asanAutomatic);
        const auto &segs = h.view.scene.segments;
        QCOMPARE(segs[40].width, 3);
        QCOMPARE(segs[41].width, 6);
        QCOMPARE(segs[80].width, 6);
        QVERIFY(!segs[80].colour); // still the trace's colour, not the pen's
        h.lesson.start(Scenario::asanAutomatic);
        QCOMPARE(h.view.scene.segments.back().width, 3); // the next start puts 3 back
    }
};

QTEST_APPLESS_MAIN(ScenarioStepsTest)
#include "scenario_steps_test.moc"
