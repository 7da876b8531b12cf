// A teacher's problem in the window: its texts, its grid and labels, and its
// movers run by the same runs as the lesson's own.

#include "harness.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_format.h"

#include <QTest>

#include <algorithm>

using namespace lesson;
using namespace lesson::test;

namespace {

Problem problemOf(const char *file)
{
    const ProblemRead read = readProblem(file);
    if (!read.problem)
        qFatal("refused: %s", read.error.c_str());
    return *read.problem;
}

// The older brother cycles after the younger one, who left 12 minutes before.
const char *const kBrothers = R"({"format": "linear-lesson problem", "version": 1,
  "title": "兄と弟", "road": {"metres": 3600, "top": "図書館", "bottom": "家"},
  "minutes": 60, "clock": "弟が出発してからの時間",
  "movers": [
    {"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 60, "to": 3600}]},
    {"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [{"speed": 180, "to": 3600}]}]})";

// A runner who turns and stops between whole minutes: at the top end at
// 10/3 minutes, standing there for 2, back at the bottom at 46/3.
const char *const kTurns = R"({"format": "linear-lesson problem", "version": 1,
  "title": "往復", "road": {"metres": 1000, "top": "山", "bottom": "池"},
  "minutes": 20, "clock": "出発してからの時間",
  "movers": [
    {"name": "Ｃさん", "start": {"minute": 0, "metres": 0},
     "legs": [{"speed": 300, "to": 1000}, {"stay": 2}, {"speed": 100, "to": 0}]}]})";

const char *const kLateStart = R"({"format": "linear-lesson problem", "version": 1,
  "title": "遅れて出発", "road": {"metres": 2000, "top": "北", "bottom": "南"},
  "minutes": 30, "clock": "時間",
  "movers": [
    {"name": "Ａ", "start": {"minute": 0, "metres": 2000}, "legs": [{"speed": 100, "to": 0}]},
    {"name": "Ｂ", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 100, "to": 2000}]},
    {"name": "バイク", "start": {"minute": 2.5, "metres": 0}, "legs": [{"speed": 400, "to": 2000}]}]})";

graph::Scale scaleOf(const Problem &problem)
{
    return {double(problem.minutes), problem.roadMetres.convert_to<double>()};
}

std::vector<std::string> printed(const FakeView &view)
{
    std::vector<std::string> texts;
    for (const PanelPrint &print : view.panel.prints)
        texts.push_back(print.text);
    return texts;
}

int visibleGridLines(const FakeView &view)
{
    int count = 0;
    for (int index = 1; index <= kGridLineCount; ++index)
        count += view.scene[GridLine{index}].visible;
    return count;
}

// The trace's points in the order drawn, each segment's end after its start.
std::vector<PointF> tracePoints(const FakeView &view)
{
    std::vector<PointF> points;
    for (const PanelSegment &segment : view.panel.segments) {
        if (segment.colour)
            continue; // the pen's, not the trace's
        if (points.empty() || !(points.back() == segment.from))
            points.push_back(segment.from);
        points.push_back(segment.to);
    }
    return points;
}

} // namespace

class ProblemRunsTest : public QObject {
    Q_OBJECT
private slots:
    // The problem's names on the window, its grid and labels.
    void windowShowsTheProblem()
    {
        Harness h;
        h.lesson.useProblem(problemOf(kBrothers));
        const Scene &scene = h.view.scene;
        QCOMPARE(scene[Caption::clock].text, std::string("弟が出発してからの時間"));
        QCOMPARE(scene[Caption::topEnd].text, std::string("図書館"));
        QCOMPARE(scene[Caption::bottomEnd].text, std::string("家"));
        QCOMPARE(scene[Caption::asanTag1].text, std::string("弟"));
        QVERIFY(!scene[Caption::asanTag2].visible);
        QCOMPARE(scene[Caption::bsanTag1].text, std::string("兄"));
        QCOMPARE(scene[buttonCaption(Scenario::asanAutomatic)].text, std::string("弟"));
        QCOMPARE(scene[buttonCaption(Scenario::bsanManual)].text, std::string("兄"));
        QCOMPARE(scene[buttonCaption(Scenario::asanBsanAutomatic)].text, std::string("弟・兄"));
        // No third mover: no bus, no tag, no buttons.
        for (Scenario s : {Scenario::busAutomatic, Scenario::busManual, Scenario::asanBusAutomatic,
                           Scenario::asanBusManual})
            QVERIFY(!scene[buttonCaption(s)].visible);
        QVERIFY(!scene[Figure::bus].visible);
        QVERIFY(!scene[Caption::busTag1].visible);
        // Both set off at home, the bottom end.
        QCOMPARE(scene[Figure::asan].at.y, 504.0f);
        QCOMPARE(scene[Figure::bsan].at.y, 504.0f);
        // Every 1000 m (0 to 3000) and every 10 minutes (0 to 60).
        QCOMPARE(visibleGridLines(h.view), 4 + 7);
        const std::vector<std::string> labels = printed(h.view);
        for (const char *label : {"10", "60", " 1000", " 3000"})
            QVERIFY2(std::count(labels.begin(), labels.end(), label) == 1, label);
        QVERIFY(std::count(labels.begin(), labels.end(), "70") == 0);
        QVERIFY(std::count(labels.begin(), labels.end(), " 4000") == 0);
        // The top end stands where 4000 m stands in the lesson's own.
        QCOMPARE(scaleOf(h.lesson.problem()).y(3600), 40.0f);
        QCOMPARE(scaleOf(h.lesson.problem()).x(60), 630.0f);
    }

    // The lines' names come from the movers' names, and a name of two
    // characters fills its button.
    void namesOfLinesAndButtons()
    {
        Harness h;
        h.lesson.useProblem(problemOf(kLateStart));
        QCOMPARE(h.view.scene[HeadLabel{Figure::bus}].text, std::string("バイク"));
        QCOMPARE(h.view.scene[HeadLabel{Figure::bus}].width, 66);
        // A third mover of three characters takes the walkers' three rows.
        QCOMPARE(h.view.scene[Caption::busTag3].text, std::string("ク"));
        QCOMPARE(h.view.scene[Caption::busTag2].at.y, h.view.scene[Caption::asanTag2].at.y);
        h.lesson.useProblem(problemOf(kTurns));
        QCOMPARE(h.view.scene[HeadLabel{Figure::asan}].text, std::string("Ｃ"));
        QCOMPARE(h.view.scene[buttonCaption(Scenario::asanManual)].text, std::string("Ｃさん"));
        Problem bus = designedProblem();
        QCOMPARE(bus.movers[2].name, std::string("バス"));
        h.lesson.useProblem(bus);
        QCOMPARE(h.view.scene[buttonCaption(Scenario::busManual)].text, std::string("バ　ス"));
    }

    // The brothers run together: the older one's line starts at his start
    // and ends where he reaches the library, at minute 32.
    void linesStartAndEndWithTheirTrips()
    {
        Harness h;
        const Problem problem = problemOf(kBrothers);
        const graph::Scale scale = scaleOf(problem);
        h.lesson.useProblem(problem);
        h.lesson.handle(Command::scenario(Scenario::asanBsanAutomatic));
        // Every point of the younger's line is on y = 60x, every one of the
        // older's on y = 180(x − 12), from minute 12 to 32.
        std::vector<PointF> older;
        bool olderEnds = false, olderStarts = false;
        for (const PointF p : tracePoints(h.view)) {
            const auto on = [&](double minute, double metres) {
                return std::abs(p.x - scale.x(minute)) < 1e-3 && std::abs(p.y - scale.y(metres)) < 1e-3;
            };
            const double minute = (p.x - 70) * 60 / 560;
            const bool isYounger = on(minute, 60 * minute);
            const bool isOlder = minute >= 12 - 1e-6 && minute <= 32 + 1e-6 && on(minute, 180 * (minute - 12));
            QVERIFY2(isYounger || isOlder, qPrintable(QString("%1, %2").arg(p.x).arg(p.y)));
            if (isOlder && !isYounger && std::find(older.begin(), older.end(), p) == older.end())
                older.push_back(p);
            olderStarts |= on(12, 0);
            olderEnds |= on(32, 3600);
        }
        QVERIFY(olderStarts && olderEnds);
        // Minutes 12 to 32, but 18, where he catches up: both lines pass there.
        QCOMPARE(int(older.size()), 32 - 12);
        QCOMPARE(h.minute(), 61);
    }

    // Between two minutes the line turns and stops where the trip does;
    // the run ends at the trip's last whole minute.
    void linesBendBetweenMinutes()
    {
        Harness h;
        const Problem problem = problemOf(kTurns);
        const graph::Scale scale = scaleOf(problem);
        h.lesson.useProblem(problem);
        h.setCheck(Check::distanceValues, true);
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        const std::vector<PointF> points = tracePoints(h.view);
        const auto drawn = [&](double minute, double metres) {
            const PointF at{scale.x(minute), scale.y(metres)};
            return std::find(points.begin(), points.end(), at) != points.end();
        };
        QVERIFY(drawn(10.0 / 3, 1000));
        QVERIFY(drawn(16.0 / 3, 1000));
        QVERIFY(drawn(3, 900));
        QVERIFY(drawn(15, 100.0 / 3));
        // Left where minute 15 put it: never at the bottom, minute 46/3.
        QVERIFY(!drawn(46.0 / 3, 0));
        QCOMPARE(h.minute(), 16);
        QCOMPARE(h.view.text(TextBox::distance).text.substr(h.view.text(TextBox::distance).text.find_first_not_of(' ')),
                 std::string("33"));
    }

    // One who sets off late: alone, the minutes before pass on their own
    // even in a manual run; with the first mover, it stands until the
    // minute after its start.
    void lateStart()
    {
        Harness h;
        h.lesson.useProblem(problemOf(kLateStart));
        int teacherWaitsBefore3 = 0;
        h.pump.onPump = [&, onPump = h.pump.onPump] {
            if (h.minute() < 3 && h.view.isEnabled(Control::next) && h.depth() == 1)
                ++teacherWaitsBefore3;
            onPump();
        };
        h.autoNext = true;
        h.lesson.handle(Command::scenario(Scenario::busManual));
        QCOMPARE(teacherWaitsBefore3, 0);
        QCOMPARE(h.minute(), 8); // 2.5 + 2000/400 = 7.5: left at minute 7
    }

    // Another problem put in during a run: the run ends, and the window
    // shows the new problem's initial screen.
    void problemPutInDuringARun()
    {
        Harness h;
        h.autoNext = true;
        h.atMinute(5, 1, [&] { h.lesson.useProblem(problemOf(kBrothers)); });
        h.lesson.handle(Command::scenario(Scenario::asanBusManual));
        QCOMPARE(h.depth(), 0);
        QCOMPARE(h.lesson.problem().title, std::string("兄と弟"));
        QCOMPARE(h.view.scene[Caption::topEnd].text, std::string("図書館"));
        QVERIFY(!h.view.isEnabled(Control::next));
        QVERIFY(tracePoints(h.view).empty());
        // A button for a mover the problem lacks starts nothing.
        h.lesson.handle(Command::scenario(Scenario::busAutomatic));
        QVERIFY(tracePoints(h.view).empty());
        QCOMPARE(h.view.text(TextBox::minute).text, std::string("0"));
    }

    // Working the runs' minutes out ahead, as the page does while idle,
    // changes nothing a run draws, shows or says; a problem put in after
    // is worked out anew, not taken from the one before.
    void workedOutAheadRunsTheSame_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("the lesson's own") << QByteArray();
        QTest::newRow("turning between minutes") << QByteArray(kTurns);
        QTest::newRow("a late start") << QByteArray(kLateStart);
    }
    void workedOutAheadRunsTheSame()
    {
        QFETCH(QByteArray, file);
        const auto workAhead = [](Harness &h) {
            int pieces = 0;
            while (h.lesson.workAhead())
                if (++pieces > 10000)
                    QFAIL("the work ahead never ends");
            QVERIFY(pieces > 0);
            QVERIFY(!h.lesson.workAhead());
        };
        const auto runAll = [](Harness &h) {
            for (const Scenario scenario : {Scenario::asanBsanAutomatic, Scenario::asanBusAutomatic,
                                            Scenario::asanAutomatic, Scenario::busManual}) {
                h.autoNext = true;
                h.lesson.handle(Command::scenario(scenario));
            }
        };
        Harness plain, ahead;
        workAhead(ahead);
        if (!file.isEmpty()) {
            plain.lesson.useProblem(problemOf(file.constData()));
            ahead.lesson.useProblem(problemOf(file.constData()));
            workAhead(ahead);
        }
        runAll(plain);
        runAll(ahead);
        QVERIFY(!plain.view.allSegments.empty());
        QVERIFY(plain.view.allSegments == ahead.view.allSegments);
        QVERIFY(plain.view.scene == ahead.view.scene);
        QCOMPARE(plain.view.sentences.size(), ahead.view.sentences.size());
        for (std::size_t i = 0; i < plain.view.sentences.size(); ++i)
            QCOMPARE(ahead.view.sentences[i].sentence, plain.view.sentences[i].sentence);
    }

    // The lesson's own problem, put in again, is the window as laid out.
    void designedProblemAgain()
    {
        Harness h;
        const Shown first = h.view.shown();
        h.lesson.useProblem(problemOf(kBrothers));
        QVERIFY(!(h.view.shown() == first));
        h.lesson.useProblem(designedProblem());
        QVERIFY(h.view.shown() == first);
    }
};

QTEST_APPLESS_MAIN(ProblemRunsTest)
#include "problem_runs_test.moc"
