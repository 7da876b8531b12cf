// The problem editor's form: each field checked as typed, in the problem
// file's limits and words; rows and movers added and removed; the problem
// it makes, and none while a field is wrong; the small graph's lines.

#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_form.h"
#include "lesson/problem/problem_format.h"

#include <QTest>

using namespace lesson;
using F = FormField;

Q_DECLARE_METATYPE(lesson::FieldId)
Q_DECLARE_METATYPE(std::string)

namespace {

const std::string kInRange4000 = "0 から 4000 までにしてください。";

// The teacher's problem of an older brother catching up, as a file.
constexpr const char *kBrothersFile = R"({"format": "linear-lesson problem", "version": 1,
  "title": "兄と弟", "text": "弟が家を出て 12 分後に、兄が自転車で追いかけました。",
  "road": {"metres": 3600, "top": "図書館", "bottom": "家"},
  "minutes": 60, "clock": "弟が出発してからの時間",
  "movers": [
   {"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 60, "to": 3600}]},
   {"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [{"kmh": 12, "to": 2400}, {"stay": 2.5},
     {"speed": 62.5, "to": 3600}]}]})";

} // namespace

class ProblemFormTest : public QObject {
    Q_OBJECT
private slots:
    // Filled from the window's problem, the form says it back unchanged.
    void fillsAndGivesBackTheProblem()
    {
        const Problem brothers = *readProblem(kBrothersFile).problem;
        for (const Problem &problem : {designedProblem(), brothers}) {
            const ProblemForm form(problem);
            QCOMPARE(form.faultCount(), 0);
            QCOMPARE(form.faultSummary(), std::string());
            QVERIFY(form.problem() == problem);
        }
        const ProblemForm form(brothers);
        QCOMPARE(form.text({F::legUnit, 1, 0}), std::string("km"));
        QCOMPARE(form.text({F::legSpeed, 1, 0}), std::string("12"));
        QCOMPARE(form.text({F::legStay, 1, 1}), std::string("2.5"));
        QCOMPARE(form.text({F::legSpeed, 1, 2}), std::string("62.5"));
        QCOMPARE(form.spokenName({F::legSpeed, 1, 2}), std::string("2番目の動くもの（兄）の3番目の区間の速さ"));
        QCOMPARE(form.fields().size(), std::size_t(7 + 3 + 5 + 3 + 3 * 5));
    }

    // Each field as a teacher might mistype it, on the designed problem.
    void faults_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<std::string>("typed");
        QTest::addColumn<std::string>("fault");
        const auto row = [](const char *name, FieldId id, std::string typed, std::string fault) {
            QTest::newRow(name) << id << typed << fault;
        };
        row("title too long", {F::title}, std::string(41, 'a'), "0 文字から 40 文字までにしてください。");
        row("title empty", {F::title}, "", "");
        row("title with a line break", {F::title}, "兄と\n弟", "改行や制御文字は使えません。");
        row("text with lines", {F::text}, "一行目\n二行目", "");
        row("road 0", {F::roadMetres}, "0", "0 より大きくしてください。");
        row("road negative", {F::roadMetres}, "-5", "0 から 100000 までにしてください。");
        row("road too long", {F::roadMetres}, "100001", "0 から 100000 までにしてください。");
        row("road not a number", {F::roadMetres}, "4km", "数で書いてください。");
        row("road empty", {F::roadMetres}, "", "数で書いてください。");
        row("road full-width digits", {F::roadMetres}, "４０００", "");
        row("road three decimals", {F::roadMetres}, "12.345", "小数は第2位までで書いてください。");
        row("road absurd", {F::roadMetres}, "99999999999999999999", "大きすぎます。");
        row("top end too long", {F::topEnd}, "市立図書館", "1 文字から 4 文字までにしてください。");
        row("bottom end empty", {F::bottomEnd}, "", "1 文字から 4 文字までにしてください。");
        row("minutes a fraction", {F::minutes}, "12.5", "分の数を整数で書いてください。");
        row("minutes 0", {F::minutes}, "0", "1 から 1440 までにしてください。");
        row("clock too long", {F::clock}, "お兄さんが家を出発してからの時間", "1 文字から 13 文字までにしてください。");
        row("name too long", {F::name, 0}, "おにいさん", "1 文字から 3 文字までにしてください。");
        row("name empty", {F::name, 2}, "", "1 文字から 3 文字までにしてください。");
        row("start at the axis's end", {F::startMinute, 1}, "80", "時間の軸の終わり（80 分）より前にしてください。");
        row("start past the axis", {F::startMinute, 1}, "81", "0 から 80 までにしてください。");
        row("start outside the road", {F::startMetres, 0}, "4001", kInRange4000);
        row("speed 0", {F::legSpeed, 0, 0}, "0", "0 より大きくしてください。");
        row("speed too fast", {F::legSpeed, 0, 0}, "100001", "0 から 100000 までにしてください。");
        row("place outside the road", {F::legTo, 2, 0}, "4500", kInRange4000);
        row("place where it already is", {F::legTo, 0, 0}, "4000",
            "今いる場所と同じです。止まるときは「止まる」の区間にしてください。");
        row("stay 0", {F::legStay, 2, 1}, "0", "0 より大きくしてください。");
        row("stay past a day", {F::legStay, 2, 1}, "1441", "0 から 1440 までにしてください。");
        // A move's fields mean nothing on a stay's row: kept, not checked.
        row("speed of a stay", {F::legSpeed, 2, 1}, "速い", "");
    }
    void faults()
    {
        QFETCH(FieldId, field);
        QFETCH(std::string, typed);
        QFETCH(std::string, fault);
        ProblemForm form(designedProblem());
        form.type(field, typed);
        QCOMPARE(form.text(field), typed); // nothing typed is lost
        QCOMPARE(form.fault(field), fault);
        QCOMPARE(form.faultCount(), fault.empty() ? 0 : 1);
        QCOMPARE(form.problem().has_value(), fault.empty());
        if (!fault.empty())
            QCOMPARE(form.faultSummary(), std::string("直すところが 1 か所あります。"));
    }

    // A field is checked against those before it: places against the road,
    // a start against the time axis, a leg's place against where the mover
    // then is, a speed in km an hour against the fastest 分速.
    void checksFollowEarlierFields()
    {
        ProblemForm form(designedProblem());
        form.type({F::roadMetres}, "3000");
        QCOMPARE(form.fault({F::startMetres, 0}), std::string("0 から 3000 までにしてください。"));
        QCOMPARE(form.fault({F::legTo, 2, 0}), std::string("0 から 3000 までにしてください。"));
        QCOMPARE(form.faultCount(), 4); // Ａ and Ｂ start at 4000, the bus goes there twice
        form.type({F::roadMetres}, "4000");
        form.type({F::minutes}, "30");
        QCOMPARE(form.fault({F::startMinute, 1}), std::string());
        form.type({F::startMinute, 1}, "30");
        QCOMPARE(form.fault({F::startMinute, 1}), std::string("時間の軸の終わり（30 分）より前にしてください。"));
        form.type({F::minutes}, "80");
        // The bus's third leg goes back to the station; sent to the park,
        // where its first leg left it, it would go nowhere.
        form.type({F::legTo, 2, 2}, "4000");
        QVERIFY(!form.fault({F::legTo, 2, 2}).empty());
        // With the first leg's place wrong, where the bus then is is unknown.
        form.type({F::legTo, 2, 0}, "x");
        QCOMPARE(form.fault({F::legTo, 2, 2}), std::string());
        form.type({F::legTo, 2, 0}, "4000");
        form.type({F::legTo, 2, 2}, "0");
        form.type({F::legUnit, 0, 0}, "km");
        form.type({F::legSpeed, 0, 0}, "6000");
        QCOMPARE(form.fault({F::legSpeed, 0, 0}), std::string());
        form.type({F::legSpeed, 0, 0}, "6001");
        QCOMPARE(form.fault({F::legSpeed, 0, 0}), std::string("0 から 6000 までにしてください。"));
        form.type({F::legUnit, 0, 0}, "mph"); // not a choice: left as was
        QCOMPARE(form.text({F::legUnit, 0, 0}), std::string("km"));
    }

    // A paste longer than any file is cut to a file's size, whole characters kept.
    void typedTextIsBounded()
    {
        ProblemForm form(designedProblem());
        std::string paste = "a";
        for (std::size_t i = 0; i < ProblemLimits::kFileBytes; i += 3)
            paste += "文";
        form.type({F::text}, paste);
        const std::string &kept = form.text({F::text});
        QCOMPARE(kept.size(), ProblemLimits::kFileBytes);
        QCOMPARE(kept.substr(kept.size() - 3), std::string("文"));
        QCOMPARE(form.fault({F::text}), std::string("0 文字から 2000 文字までにしてください。"));
    }

    // A leg turned into a stay and back keeps what was typed for either.
    void switchingKindLosesNothing()
    {
        ProblemForm form(designedProblem());
        form.type({F::legKind, 0, 0}, "stay");
        QCOMPARE(form.fault({F::legStay, 0, 0}), std::string("数で書いてください。"));
        form.type({F::legStay, 0, 0}, "5");
        QVERIFY(form.problem()->movers[0].legs[0].kind == Leg::Kind::stay);
        form.type({F::legKind, 0, 0}, "move");
        QCOMPARE(form.text({F::legStay, 0, 0}), std::string("5"));
        QVERIFY(form.problem() == designedProblem());
    }

    // Rows and movers come and go within the file's counts.
    void rowsAndMovers()
    {
        ProblemForm form(designedProblem());
        QVERIFY(!form.canRemoveLeg(0));
        form.removeLeg(0, 0);
        QCOMPARE(form.legCount(0), 1);
        form.addLeg(2, 0); // after the bus's first leg
        QCOMPARE(form.legCount(2), 6);
        QCOMPARE(form.text({F::legTo, 2, 1}), std::string());
        QCOMPARE(form.text({F::legStay, 2, 2}), std::string("10"));
        QCOMPARE(form.faultCount(), 2); // the new row's speed and place
        QVERIFY(!form.problem());
        form.removeLeg(2, 1);
        QVERIFY(form.problem() == designedProblem());
        QVERIFY(!form.canAddMover());
        form.addMover();
        QCOMPARE(form.moverCount(), 3);
        form.removeMover(1);
        QCOMPARE(form.moverCount(), 2);
        QCOMPARE(form.text({F::name, 1}), std::string("バス"));
        QVERIFY(!form.exists({F::name, 2}));
        form.addMover();
        QCOMPARE(form.text({F::startMinute, 2}), std::string("0"));
        QCOMPARE(form.legCount(2), 1);
        QCOMPARE(form.faultCount(), 3); // its name, speed and place
        form.removeMover(0);
        form.removeMover(0);
        QVERIFY(!form.canRemoveMover());
        form.removeMover(0);
        QCOMPARE(form.moverCount(), 1);
        for (int k = 1; k < ProblemLimits::kLegs; ++k)
            form.addLeg(0, k - 1);
        QCOMPARE(form.legCount(0), ProblemLimits::kLegs);
        QVERIFY(!form.canAddLeg(0));
        form.addLeg(0, 0);
        QCOMPARE(form.legCount(0), ProblemLimits::kLegs);
    }

    // A teacher's problem typed into the designed one's form, field by
    // field, is the problem its file says.
    void typedProblemIsTheFilesProblem()
    {
        ProblemForm form(designedProblem());
        form.removeMover(2);
        form.type({F::title}, "兄と弟");
        form.type({F::text}, "弟が家を出て 12 分後に、兄が自転車で追いかけました。");
        form.type({F::roadMetres}, "3600");
        form.type({F::topEnd}, "図書館");
        form.type({F::bottomEnd}, "家");
        form.type({F::minutes}, "60");
        form.type({F::clock}, "弟が出発してからの時間");
        form.type({F::name, 0}, "弟");
        form.type({F::startMetres, 0}, "0");
        form.type({F::legSpeed, 0, 0}, "60");
        form.type({F::legTo, 0, 0}, "3600");
        form.type({F::name, 1}, "兄");
        form.type({F::startMinute, 1}, "12");
        form.type({F::startMetres, 1}, "0");
        form.type({F::legUnit, 1, 0}, "km");
        form.type({F::legSpeed, 1, 0}, "12");
        form.type({F::legTo, 1, 0}, "2400");
        form.addLeg(1, 0);
        form.type({F::legKind, 1, 1}, "stay");
        form.type({F::legStay, 1, 1}, "2.5");
        form.addLeg(1, 1);
        form.type({F::legSpeed, 1, 2}, "６２．５");
        form.type({F::legTo, 1, 2}, "3600");
        QCOMPARE(form.faultSummary(), std::string());
        QVERIFY(form.problem() == readProblem(kBrothersFile).problem);
    }

    // The small graph: each mover's line in its pixels, bending where its
    // legs do, drawn as far as its rows are right.
    void smallGraph()
    {
        using Look = ProblemFormLook;
        const RectF plot = Look::kGraphPlot;
        const float left = float(plot.x), right = float(plot.x + plot.w);
        const float top = float(plot.y), bottom = float(plot.y + plot.h);
        ProblemForm form(designedProblem());
        FormGraph graph = form.graph();
        QCOMPARE(graph.lines.size(), std::size_t(3));
        QCOMPARE(graph.lines[0].points, (std::vector<PointF>{{left, top}, {right, bottom}}));
        QCOMPARE(graph.lines[0].colour, Rgb::hex(0x00FFFF));
        const float quarter = float(plot.w / 4);
        QCOMPARE(graph.lines[2].points,
                 (std::vector<PointF>{{left, bottom}, {left + quarter, top}, {float(left + plot.w * 30 / 80), top},
                                      {float(left + plot.w * 50 / 80), bottom}, {float(left + plot.w * 60 / 80), bottom},
                                      {right, top}}));
        QCOMPARE(graph.labels[1].text, std::string("80分"));
        QCOMPARE(graph.labels[2].text, std::string("4000m"));
        // The bus's stay wrong: its line stops at the park.
        form.type({F::legStay, 2, 1}, "");
        graph = form.graph();
        QCOMPARE(graph.lines[2].points.size(), std::size_t(2));
        // A name wrong still draws; a start wrong does not.
        form.type({F::name, 0}, "");
        form.type({F::startMinute, 1}, "x");
        graph = form.graph();
        QCOMPARE(graph.lines.size(), std::size_t(2));
        QCOMPARE(graph.lines[1].mover, 2);
        // No road, no graph.
        form.type({F::roadMetres}, "0");
        QVERIFY(form.graph().lines.empty());
    }
};

QTEST_APPLESS_MAIN(ProblemFormTest)
#include "problem_form_test.moc"
