/*
 * Checks what a scenario run shows at chosen minutes, and how a change made during a run affects
 * what is drawn after it. Most tests build a StepAt, whose constructor plays a scenario up to one
 * minute, copies the shown scene and quits; the checks then read that copy. The last two drive a
 * Harness directly and read its view after the run. Either way, actions are registered before the
 * scenario command, because the whole run happens while that command is handled. Expected
 * coordinates share one scale: a minute is 7 pixels across the panel, and 10 metres are one pixel
 * down.
 */
#include "harness.h"

#include "lesson/window/layout.h"

#include <QTest>

#include <optional>

using namespace lesson;
using namespace lesson::test;

namespace {

// A run with every overlay box checked, holding still at the wait after
// `minute` so the scene of that step can be read.
struct StepAt {
    Harness h;
    // Filled by the callback during the run; if the minute is never reached it keeps its default
    // contents.
    Shown shown;
    StepAt(Scenario scenario, int minute)
    {
        for (Check c : {Check::positionGuides, Check::timeGuide, Check::timeValue, Check::distanceValues})
            h.setCheck(c, 1);
        // Lets manual scenarios get past their waits for Next, so a row such as asanBusManual at
        // 65 reaches its minute too.
        h.autoNext = true;
        // Registered before the scenario starts, since the run takes place inside the last call of
        // this constructor. The scene is copied before quit is sent, so nothing that quitting does
        // can alter what the tests read.
        h.atMinute(minute, 1, [this] {
            shown = h.view.shown();
            h.lesson.handle(Command::of(CommandKind::quit));
        });
        h.lesson.handle(Command::scenario(scenario));
    }
    const ItemShown &line(Line l) const { return shown.scene[l]; }
    const ItemShown &text(TextBox b) const { return shown.scene[b]; }
    float top(Figure f) const { return shown.scene[f].at.y; }
    // Refers into `shown`, so the StepAt has to outlive the reference.
    const std::vector<PanelSegment> &segments() const { return shown.panel.segments; }

    // One item of the scene as text, by the layout's name of its control.
    QString describe(const QString &what) const
    {
        if (what == QLatin1String("segments"))
            return QString::number(segments().size());
        if (what == QLatin1String("last segment"))
            return segments().empty() ? QStringLiteral("none") : segment(segments().back());
        // The prefix ends in a blank, so "segments" cannot match it, and mid(8) drops exactly
        // those eight characters. An index past the end makes at() throw; text that is no number
        // reads as index 0.
        if (what.startsWith(QLatin1String("segment ")))
            return segment(segments().at(what.mid(8).toUInt()));
        // Figures, lines and boxes are tried in this order, so a name used by two kinds would
        // resolve to the earlier one.
        if (auto f = named<Figure>(what, kFigureCount))
            return number(top(*f));
        if (auto l = named<Line>(what, kLineCount))
            return ends(line(*l).at, line(*l).to);
        if (auto b = named<TextBox>(what, kTextBoxCount)) {
            const ItemShown &t = text(*b);
            const QString quoted = QLatin1Char('\'') + QString::fromStdString(t.text) + QLatin1Char('\'');
            // The minute box never moves.
            return *b == TextBox::minute ? quoted
                                         : quoted + QStringLiteral(" at %1,%2").arg(number(t.at.x), number(t.at.y));
        }
        // A misspelled name ends here, and this text matches no expected value, so the row fails
        // instead of passing unnoticed.
        return QStringLiteral("no such item");
    }

private:
    // Compares the layout's name of each value from 0 to count - 1, so E has to be numbered from 0
    // without gaps.
    template <class E>
    static std::optional<E> named(const QString &name, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (name == QLatin1String(LessonLayout::name(E(i))))
                return E(i);
        }
        return std::nullopt;
    }
    // Default formatting keeps up to six significant digits and drops trailing zeros: 40 gives
    // "40", 47.5 gives "47.5".
    static QString number(float v) { return QString::number(double(v)); }
    static QString ends(PointF a, PointF b)
    {
        return QStringLiteral("%1,%2-%3,%4").arg(number(a.x), number(a.y), number(b.x), number(b.y));
    }
    static QString segment(const PanelSegment &seg)
    {
        // The colour is padded to six hex digits, so 255 reads #0000ff; a segment without a colour
        // of its own reads "foreground".
        return ends(seg.from, seg.to) + QStringLiteral(" width %1 ").arg(seg.width)
               + (seg.colour ? QStringLiteral("#%1").arg(seg.colour->hex(), 6, 16, QLatin1Char('0'))
                             : QStringLiteral("foreground"));
    }
};

// What a step shows: pairs of an item's name and its expected description.
using Items = QList<QPair<QString, QString>>;

} // namespace

class ScenarioStepsTest : public QObject {
    Q_OBJECT
private slots:
    // One step of a run, read by the layout's names: a figure's top, a
    // line's ends, a box's text and place, the trace so far.
    void stepScene_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("minute");
        QTest::addColumn<Items>("expected");
        // Boxes sit at fixed offsets from the traced point at 70,40: the time box 25 to its left,
        // 70 - 25 = 45, and the distance box 15 above it, 40 - 15 = 25. The map's line lies 89
        // below the panel's, 40 + 89 = 129.
        QTest::newRow("A-san at minute 0") << Scenario::asanAutomatic << 0 << Items{
            {"segments", "1"},
            {"segment 0", "70,40-70,40 width 3 foreground"},
            {"Line4(0)", "153,129-408,129"},
            {"Line4(1)", "0,40-70,40"},
            {"Line6", "70,40-70,440"},
            {"Text1", "' 0'"},
            {"Text2", "' 0' at 45,444"},
            {"Text3", "' 4000' at 0,25"}};
        // A manual run does not wait after its last minute: read the automatic one.
        QTest::newRow("A-san at minute 80") << Scenario::asanAutomatic << 80 << Items{
            {"Text2", "' 80' at 605,444"},
            {"Text3", "' 0' at 0,425"},
            {"Line6", "630,440-630,440"},
            {"Shape1(1)", "504"},
            {"segments", "81"},
            {"last segment", "623,435-630,440 width 3 foreground"}};
        // Time runs on while B-san is parked: the time box has moved to 70 + 7 * 5 - 25 = 80, but
        // the figure is still at 104 and there is no trace.
        QTest::newRow("B-san waits at the park") << Scenario::bsanAutomatic << 5 << Items{
            {"segments", "0"},
            {"Text2", "' 5' at 80,444"},
            {"Text3", "' 4000' at 0,25"},
            {"Line6", "104,520-128,520"}, // still parked
            {"Line3(0)", "200,648-230,648"},
            {"Shape1(0)", "104"}};
        // A-san has walked 30 minutes at 5 pixels and B-san 20 at 7.5, so both are 150 pixels
        // down: 104 + 150 = 254, and 4000 - 1500 = 2500 metres.
        QTest::newRow("B-san overtakes A-san") << Scenario::asanBsanAutomatic << 30 << Items{
            {"Shape1(1)", "254"},
            {"Shape1(0)", "254"},
            {"Text3", "' 2500' at 0,175"},
            {"Text4", "' 2500' at 0,175"},
            {"Line6", "280,190-280,440"}};
        // B-san still at the park at 10: its box keeps minute 9's 4000 and its
        // first segment waits for minute 11.
        QTest::newRow("A-san and B-san at 10") << Scenario::asanBsanAutomatic << 10 << Items{
            {"Text4", "' 4000' at 0,25"},
            {"segments", "11"}};
        // Where a minute adds a segment for each of them, B-san's comes last; A-san's would end at
        // 147,95.
        QTest::newRow("A-san and B-san at 11") << Scenario::asanBsanAutomatic << 11 << Items{
            {"last segment", "140,40-147,47.5 width 3 foreground"}};
        // B-san's figure and box keep their place of minute 63, which is 53 steps after setting
        // off: 104 + 53 * 7.5 = 501.5. A-san's point is at 40 + 5 * 70 = 390.
        QTest::newRow("after B-san has arrived") << Scenario::asanBsanAutomatic << 70 << Items{
            {"Shape1(0)", "501.5"},
            {"Text4", "' 25' at 0,422.5"},
            {"Line6", "560,390-560,440"}}; // A-san's point alone
        // The bus alone leaves the walkers and the second box as the reset put
        // them; its guide starts at its figure's right edge.
        QTest::newRow("the bus alone") << Scenario::busAutomatic << 40 << Items{
            {"Text4", "'4000' at 280,512"},
            {"Shape1(1)", "104"},
            {"Shape1(0)", "104"},
            {"Shape1(2)", "304"},
            {"Text3", "' 2000' at 0,225"},
            {"Line5(0)", "289,329-408,329"}};
    }
    void stepScene()
    {
        QFETCH(Scenario, scenario);
        QFETCH(int, minute);
        QFETCH(Items, expected);
        const StepAt s(scenario, minute);
        Items actual;
        // The names are copied from `expected` in order, so the two lists can differ only in the
        // descriptions.
        for (const auto &[what, value] : expected)
            actual.push_back({what, s.describe(what)});
        QCOMPARE(actual, expected);
    }

    void bsanHalfPixels_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<QString>("metres");
        // B-san covers 75 metres or 7.5 pixels a minute, so every odd step lands on a half pixel,
        // which a float holds exactly. Minute 63 is step 53: 40 + 397.5 = 437.5, and 4000 - 3975 =
        // 25 metres.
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
        // back() needs a segment to exist, so rows for this test must not go below minute 10.
        QCOMPARE(s.segments().back().to, (PointF{x, y}));
        QCOMPARE(s.line(Line::bsanMapGuide).at, (PointF{217, y + 89}));
        QCOMPARE(s.line(Line::bsanPanelGuide).to, (PointF{x, y}));
        QCOMPARE(s.text(TextBox::distance).text, metres.toStdString());
        QCOMPARE(s.text(TextBox::distance).at, (PointF{0, y - 15}));
        // The first segment, at minute 10, is a dot at B-san's start.
        QCOMPARE(s.segments().front().from, (PointF{140, 40}));
        QCOMPARE(s.segments().front().to, (PointF{140, 40}));
    }

    void timeGuideStartsAtTheUpperPoint_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("minute");
        QTest::addColumn<float>("top");
        QTest::newRow("ab: A-san first") << Scenario::asanBsanAutomatic << 5 << 65.f;
        // B-san's start at y 40 is higher up than A-san's 90, yet it does not count until minute
        // 11.
        QTest::newRow("ab: at minute 10 still A-san") << Scenario::asanBsanAutomatic << 10 << 90.f;
        QTest::newRow("ab: B-san ahead at 11") << Scenario::asanBsanAutomatic << 11 << 47.5f;
        // B-san is still the upper point, 40 + 19 * 7.5 = 182.5 against A-san's 185. By minute 31
        // the order has turned, 197.5 against 195.
        QTest::newRow("ab: B-san ahead at 29") << Scenario::asanBsanAutomatic << 29 << 182.5f;
        QTest::newRow("ab: A-san again at 31") << Scenario::asanBsanAutomatic << 31 << 195.f;
        QTest::newRow("abus: A-san at 15") << Scenario::asanBusAutomatic << 15 << 115.f;
        QTest::newRow("abus: meeting at 16") << Scenario::asanBusAutomatic << 16 << 120.f;
        // From the meeting at 120 the bus goes up 20 pixels while A-san goes down 5 to 125, so the
        // guide jumps to the bus.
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
        QCOMPARE(s.line(Line::timeGuide).at.y, top);
        QCOMPARE(s.line(Line::timeGuide).at.x, float(70 + 7 * minute));
        QCOMPARE(s.line(Line::timeGuide).to.y, 440.f);
    }

    void asanBusMeetings_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<float>("boxTop");
        // Both follow from A-san's walk: 4000 - 50 * 16 = 3200 metres, and 25 + 5 * 16 = 105 for
        // the box.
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
        QCOMPARE(s.text(TextBox::distance).text, metres.toStdString());
        QCOMPARE(s.text(TextBox::distance).at, (PointF{0, boxTop}));
        QCOMPARE(s.top(Figure::asan), s.top(Figure::bus));
        const auto &segs = s.segments();
        // The last two segments are A-san's and the bus's for this minute; at a meeting they end
        // at one point though they come from different ones.
        QCOMPARE(segs[segs.size() - 1].to, segs[segs.size() - 2].to);
    }

    void uncheckedOverlaysStayWhereTheyWere()
    {
        Harness h;
        h.setCheck(Check::positionGuides, true);
        h.at([&] { return h.minute() == 20; }, [&] {
            h.setCheck(Check::positionGuides, false);
            h.setCheck(Check::trace, false);
        });
        // This acts after minute 29 has been drawn, too late for that minute's own segment.
        h.at([&] { return h.minute() == 29; }, [&] { h.setCheck(Check::trace, true); });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        // The box was unchecked in the wait after minute 20: the guides stay
        // at minute 20's place for the rest of the run.
        QCOMPARE(h.view.line(Line::asanPanelGuide).to, (PointF{210, 140}));
        // No segment for minutes 21 to 29; minute 30's joins 29 to 30.
        const auto &segs = h.view.panel.segments;
        QCOMPARE(segs.size(), std::size_t(81 - 9));
        // Indices 0 to 20 hold minutes 0 to 20, so 21 holds minute 30. Its start, 70 + 7 * 29 =
        // 273, shows that the last point is followed even while the trace is off.
        QCOMPARE(segs[21].from, (PointF{273, 185}));
        QCOMPARE(segs[21].to, (PointF{280, 190}));
    }

    void penWidthChosenDuringARunWidensLaterSegments()
    {
        Harness h;
        h.at([&] { return h.minute() == 40; }, [&] {
            h.lesson.handle(Command::of(CommandKind::toggleMemo));
            h.lesson.handle(Command::of(CommandKind::choosePen, 4));
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        const auto &segs = h.view.panel.segments;
        // With one segment a minute from minute 0, the index is the minute. Minute 40 was drawn
        // before the pen was chosen, so 41 is the first to widen.
        QCOMPARE(segs[40].width, 3);
        QCOMPARE(segs[41].width, 6);
        QCOMPARE(segs[80].width, 6);
        QVERIFY(!segs[80].colour); // still the trace's colour, not the pen's
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(h.view.panel.segments.back().width, 3); // the next start puts 3 back
    }
};

QTEST_APPLESS_MAIN(ScenarioStepsTest)
#include "scenario_steps_test.moc"
