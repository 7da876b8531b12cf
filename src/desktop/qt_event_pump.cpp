#include "desktop/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace lesson {

std::uint32_t QtEventPump::tickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count()); // wraps modulo 2^32
}

void QtEventPump::pumpEvents(int sleepLimitMs)
{
    if (sleepLimitMs == 0) {
        QCoreApplication::processEvents();
        return;
    }
    // A timer of this call's own: a pump nested inside a handler run by this
    // one arms its own deadline and leaves ours alone.
    QTimer deadline;
    if (sleepLimitMs > 0) {
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        deadline.start(sleepLimitMs);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // The sleep returns once what woke it is handled; what that posted in
    // turn (a click's queued signals, the repaint it asked for) is handled
    // now rather than a whole step later.
    QCoreApplication::processEvents();
}

} // namespace lesson
