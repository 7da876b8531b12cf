#include "desktop/qt_event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTest>
#include <QThread>

using lesson::QtEventPump;

class QtEventPumpTest : public QObject {
    Q_OBJECT
private slots:
    void pendingEventsAreDispatched_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("0: no sleep") << 0;
        QTest::newRow("positive: sleep at most the limit") << 5000;
        QTest::newRow("negative: sleep until an event") << -1;
    }

    // Whatever the limit, a pending event is dispatched and the pump returns
    // without waiting for the limit.
    void pendingEventsAreDispatched()
    {
        QFETCH(int, limit);
        QtEventPump pump;
        int calls = 0;
        QMetaObject::invokeMethod(this, [&calls] { ++calls; }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, [&calls] { ++calls; }, Qt::QueuedConnection);
        QElapsedTimer elapsed;
        elapsed.start();
        pump.pumpEvents(limit);
        QCOMPARE(calls, 2);
        QVERIFY2(elapsed.elapsed() < 4000, "the pump slept although an event was pending");
    }

    // With nothing pending a positive limit still returns: the pump does not
    // sleep for ever.
    void idlePumpReturnsAtItsLimit()
    {
        QtEventPump pump;
        QCoreApplication::processEvents();
        const std::uint32_t before = pump.tickCount();
        pump.pumpEvents(20);
        QVERIFY(pump.tickCount() - before < 4000u);
    }

    // A handler run inside a pump may pump again with a limit of its own;
    // each returns, and the outer one's deadline is not taken by the inner.
    void nestedPumps()
    {
        QtEventPump pump;
        bool innerReturned = false;
        QMetaObject::invokeMethod(this, [&] {
            pump.pumpEvents(30);
            innerReturned = true;
        }, Qt::QueuedConnection);
        pump.pumpEvents(10);
        QVERIFY(innerReturned);
        pump.pumpEvents(10); // the inner timer is gone: this returns as well
    }

    void tickCountFollowsTheClock()
    {
        QtEventPump pump;
        const std::uint32_t before = pump.tickCount();
        QThread::msleep(25);
        const std::uint32_t after = pump.tickCount();
        // Modulo 2^32, as the waits compute it.
        QVERIFY(std::int32_t(after - before) >= 25);
        QVERIFY(std::int32_t(after - before) < 5000);
    }
};

QTEST_MAIN(QtEventPumpTest)
#include "qt_event_pump_test.moc"
