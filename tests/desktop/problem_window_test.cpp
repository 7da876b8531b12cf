// A teacher's problem on the real window: its names on the buttons, tags
// and road, its grid, and its lines where arithmetic puts them.

#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_format.h"
#include "shell_fixture.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

namespace {

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kPanelYellow = 0xFFFF00;

Problem brothers()
{
    const ProblemRead read = readProblem(R"({"format": "linear-lesson problem", "version": 1,
      "title": "兄と弟", "road": {"metres": 3600, "top": "図書館", "bottom": "家"},
      "minutes": 60, "clock": "弟が出発してからの時間",
      "movers": [
        {"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 60, "to": 3600}]},
        {"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [{"speed": 180, "to": 3600}]}]})");
    if (!read.problem)
        qFatal("refused: %s", read.error.c_str());
    return *read.problem;
}

// Panel pixels of a minute and a place on the brothers' graph.
QPointF onGraph(double minute, double metres) { return {70 + minute * 560 / 60, 440 - metres * 400 / 3600}; }

} // namespace

class ProblemWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionsFollowTheProblem()
    {
        Shell shell;
        shell.click("sim"); // the figures on the map
        const QImage designed = shell.grab();
        shell.lesson.useProblem(brothers());
        QCOMPARE(shell.find<QAbstractButton>("a1")->text(), QStringLiteral("弟"));
        QCOMPARE(shell.find<QAbstractButton>("b2")->text(), QStringLiteral("兄"));
        QCOMPARE(shell.find<QAbstractButton>("ab1")->text(), QStringLiteral("弟・兄"));
        // A screen reader names them as they read now.
        QCOMPARE(shell.find("b2")->accessibleName(), QStringLiteral("兄（手動）"));
        for (const char *name : {"bus1", "bus2", "abus1", "abus2"})
            QVERIFY2(!shell.find(name)->isVisible(), name);
        const QImage shown = shell.grab();
        // No bus on the map: its figure's orange is gone from the station.
        const auto orange = [](QRgb p) { return (p & 0xFFFFFF) == 0xFF8000; };
        QVERIFY(countPixels(designed, {264, 504, 25, 50}, orange) > 500);
        QCOMPARE(countPixels(shown, {264, 504, 25, 50}, orange), 0);
        // The road's ends and the clock's caption changed where they stand.
        QVERIFY(shown.copy(176, 600, 40, 19) != designed.copy(176, 600, 40, 19));
        QVERIFY(shown.copy(336, 56, 322, 27) != designed.copy(336, 56, 322, 27));

        // Back to the lesson's own problem: the window as designed.
        shell.lesson.useProblem(designedProblem());
        QCOMPARE(shell.grab(), designed);
    }

    void linesMeetWhereArithmeticSays()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.lesson.useProblem(brothers());
        shell.click("ab1");
        // He catches up at minute 18, 1080 m from home, and reaches the
        // library at minute 32; his brother at minute 60.
        for (const QPointF at : {onGraph(18, 1080), onGraph(32, 3600), onGraph(25, 1500), onGraph(60, 3600)})
            QVERIFY2(shell.drawn(at) == kBlack, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        // The grid stands every 10 minutes: none at minute 70 of the lesson's own.
        QCOMPARE(shell.drawn(onGraph(18, 1080) + QPointF(0, -40)), kPanelYellow);
    }
};

QTEST_MAIN(ProblemWindowTest)
#include "problem_window_test.moc"
