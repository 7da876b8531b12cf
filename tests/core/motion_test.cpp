#include "scenario/motion.h"

#include <QTest>

using namespace lesson;

// Figure top, graph point and distance of a mover at a minute.
static void addRow(const char *name, int minute, float top, float x, float y, int metres)
{
    QTest::newRow(name) << minute << top << x << y << metres;
}

static void columns()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("metres");
}

static void check(const MoverPosition &at)
{
    QFETCH(float, top);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, metres);
    QCOMPARE(at.top, top);
    QCOMPARE(at.point.x, x);
    QCOMPARE(at.point.y, y);
    QCOMPARE(at.metres, metres);
    // The map and the graph share one scale.
    QCOMPARE(at.top, at.point.y + 64);
    QCOMPARE(at.point.y, 440 - at.metres / 10.0f);
}

class MotionTest : public QObject {
    Q_OBJECT
private slots:
    void asan_data()
    {
        columns();
        addRow("sets off at the park", 0, 104, 70, 40, 4000);
        addRow("minute 40", 40, 304, 350, 240, 2000);
        addRow("arrives at the station", 80, 504, 630, 440, 0);
    }
    void asan()
    {
        QFETCH(int, minute);
        check(asanAt(minute));
    }

    void bsan_data()
    {
        columns();
        addRow("sets off", 10, 104, 140, 40, 4000);
        addRow("first half pixel", 11, 111.5f, 147, 47.5f, 3925);
        addRow("overtakes A-san", 30, 254, 280, 190, 2500);
        addRow("last shown minute", 63, 501.5f, 511, 437.5f, 25);
    }
    void bsan()
    {
        QFETCH(int, minute);
        check(bsanAt(minute));
    }

    void bus_data()
    {
        columns();
        addRow("leaves the station", 0, 504, 70, 440, 0);
        addRow("reaches the park", 20, 104, 210, 40, 4000);
        addRow("stands at the park", 21, 104, 217, 40, 4000);
        addRow("last minute at the park", 30, 104, 280, 40, 4000);
        addRow("runs back", 31, 124, 287, 60, 3800);
        addRow("back at the station", 50, 504, 420, 440, 0);
        addRow("stands at the station", 51, 504, 427, 440, 0);
        addRow("last minute at the station", 60, 504, 490, 440, 0);
        addRow("leaves again", 61, 484, 497, 420, 200);
        addRow("at the park again", 80, 104, 630, 40, 4000);
    }
    void bus()
    {
        QFETCH(int, minute);
        check(busAt(minute));
    }

    void busNeverJumps()
    {
        for (int m = 1; m <= 80; ++m)
            QVERIFY2(qAbs(busAt(m).metres - busAt(m - 1).metres) <= 200, qPrintable(QString::number(m)));
    }

    void meetings_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("withBus");
        QTest::addColumn<float>("top");
        QTest::newRow("B-san overtakes A-san") << 30 << false << 254.0f;
        QTest::newRow("A-san meets the bus going up") << 16 << true << 184.0f;
        QTest::newRow("and coming down") << 40 << true << 304.0f;
        QTest::newRow("and going up again") << 64 << true << 424.0f;
    }
    void meetings()
    {
        QFETCH(int, minute);
        QFETCH(bool, withBus);
        QFETCH(float, top);
        const MoverPosition asan = asanAt(minute);
        const MoverPosition other = withBus ? busAt(minute) : bsanAt(minute);
        QCOMPARE(asan.point, other.point);
        QCOMPARE(asan.metres, other.metres);
        QCOMPARE(asan.top, top);
        QCOMPARE(other.top, top);
    }
};

QTEST_APPLESS_MAIN(MotionTest)
#include "motion_test.moc"
