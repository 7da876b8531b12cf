/*
 * Checks where each mover of the lesson's designed problem stands at chosen minutes, in three
 * forms: the figure's top, the graph point and the distance in metres. Expected values are literal
 * table rows, and a single helper looks up the actual ones, so the slots share no changing state
 * and can run in any order.
 */
#include "lesson/problem/designed_problem.h"
#include "lesson/scenario/motion.h"

#include <QTest>

using namespace lesson;

namespace {

// The lesson's own movers, in its problem's order.
enum class Who { asan, bsan, bus };

// Where the lesson's own problem, run as data, puts a mover at a minute.
MoverPosition positionOf(Who who, int minute)
{
    // Built once, on the first call, and reused by every later row. The enumerator is the index
    // into movers, so reordering either one would make rows check the wrong mover.
    static const ProblemSteps steps(designedProblem());
    return steps.movers[std::size_t(who)].at(minute);
}

} // namespace

// Lets QTest store a Who in a data column and fetch it back.
Q_DECLARE_METATYPE(Who)

class MotionTest : public QObject {
    Q_OBJECT
private slots:
    // Figure top, graph point and distance of a mover at a minute.
    void positions_data()
    {
        QTest::addColumn<Who>("mover");
        QTest::addColumn<int>("minute");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("metres");
        // The float parameters turn whole-number literals such as 104 into floats, since QTest
        // requires each streamed value to have its column's exact type.
        const auto row = [](const char *name, Who mover, int minute, float top, float x, float y,
                            int metres) { QTest::newRow(name) << mover << minute << top << x << y << metres; };
        row("A-san sets off at the park", Who::asan, 0, 104, 70, 40, 4000);
        row("A-san at minute 40", Who::asan, 40, 304, 350, 240, 2000);
        row("A-san arrives at the station", Who::asan, 80, 504, 630, 440, 0);
        row("B-san sets off", Who::bsan, 10, 104, 140, 40, 4000);
        // One minute at 75 m leaves 3925 m, so y is 440 - 392.5 = 47.5 and top is 111.5.
        row("B-san's first half pixel", Who::bsan, 11, 111.5f, 147, 47.5f, 3925);
        row("B-san overtakes A-san", Who::bsan, 30, 254, 280, 190, 2500);
        row("B-san's last shown minute", Who::bsan, 63, 501.5f, 511, 437.5f, 25);
        row("bus leaves the station", Who::bus, 0, 504, 70, 440, 0);
        row("bus reaches the park", Who::bus, 20, 104, 210, 40, 4000);
        row("bus stands at the park", Who::bus, 21, 104, 217, 40, 4000);
        row("bus's last minute at the park", Who::bus, 30, 104, 280, 40, 4000);
        row("bus runs back", Who::bus, 31, 124, 287, 60, 3800);
        row("bus back at the station", Who::bus, 50, 504, 420, 440, 0);
        row("bus stands at the station", Who::bus, 51, 504, 427, 440, 0);
        row("bus's last minute at the station", Who::bus, 60, 504, 490, 440, 0);
        row("bus leaves again", Who::bus, 61, 484, 497, 420, 200);
        row("bus at the park again", Who::bus, 80, 104, 630, 40, 4000);
    }
    void positions()
    {
        QFETCH(Who, mover);
        QFETCH(int, minute);
        QFETCH(float, top);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, metres);
        const MoverPosition at = positionOf(mover, minute);
        QCOMPARE(at.top, top);
        QCOMPARE(at.point.x, x);
        QCOMPARE(at.point.y, y);
        QCOMPARE(at.metres, metres);
        // The map and the graph share one scale.
        QCOMPARE(at.top, at.point.y + 64);
        // Dividing by 10.0f keeps the half pixel: integer division would turn 3925 m into 392 and
        // expect 48 instead of 47.5.
        QCOMPARE(at.point.y, 440 - at.metres / 10.0f);
    }

    void busNeverJumps()
    {
        // Starts at 1 because each minute is compared with the one before; a failure prints the
        // minute.
        for (int m = 1; m <= 80; ++m)
            QVERIFY2(qAbs(positionOf(Who::bus, m).metres - positionOf(Who::bus, m - 1).metres) <= 200, qPrintable(QString::number(m)));
    }

    void meetings_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("withBus");
        QTest::addColumn<float>("top");
        QTest::newRow("B-san overtakes A-san") << 30 << false << 254.0f;
        // A-san has 4000 - 16 * 50 = 3200 m left and the bus has covered 16 * 200 = 3200 m, so top
        // is 440 - 320 + 64 = 184.
        QTest::newRow("A-san meets the bus going up") << 16 << true << 184.0f;
        QTest::newRow("and coming down") << 40 << true << 304.0f;
        QTest::newRow("and going up again") << 64 << true << 424.0f;
    }
    void meetings()
    {
        QFETCH(int, minute);
        QFETCH(bool, withBus);
        QFETCH(float, top);
        const MoverPosition asan = positionOf(Who::asan, minute);
        const MoverPosition other = positionOf(withBus ? Who::bus : Who::bsan, minute);
        QCOMPARE(asan.point, other.point);
        QCOMPARE(asan.metres, other.metres);
        QCOMPARE(asan.top, top);
        QCOMPARE(other.top, top);
    }
};

QTEST_APPLESS_MAIN(MotionTest)
#include "motion_test.moc"
