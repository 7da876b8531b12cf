#pragma once

// The narrow interface between the lesson's logic and the window that shows it.
// The logic (everything under src/lesson) knows nothing of the toolkit: it
// keeps what the window shows as one Scene and hands it to LessonView, and it
// waits only through EventPump. The Qt window implements both; the tests implement
// them with a recording fake and a scripted pump.

#include "lesson/base/geometry.h"
#include "lesson/base/scene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lesson {

class LessonView {
public:
    virtual ~LessonView() = default;

    // Shows `now` where the window shows `before`: each item that differs
    // takes its new state. Before the first call the window shows the scene
    // as laid out.
    virtual void present(const Scene &now, const Scene &before) = 0;

    // The graph panel's persistent drawing (panel pixels).
    virtual void clearPanel() = 0;
    // Prints text with the top of its line at `at.y`, in the panel's face at
    // `points` (1 pt = 4/3 px), in the foreground colour. `at.x` is where the
    // text starts, or with `centred` the middle of its width.
    virtual void printOnPanel(PointF at, double points, std::string_view utf8,
                              bool centred = false) = 0;
    // A segment at the panel's pen width, in `colour` or else the foreground.
    virtual void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) = 0;
    virtual void setPanelPenWidth(int width) = 0;
    // A shell that can paint a part of the panel's drawing again says so:
    // what changes under earlier pieces is then painted again only where it
    // changed. beginPanelRepair clears `area` and holds every piece drawn
    // after it to that area, until endPanelRepair.
    virtual bool repairsPanelAreas() const { return false; }
    virtual void beginPanelRepair(RectF area) { static_cast<void>(area); }
    virtual void endPanelRepair() {}

    // Takes the window off the screen at once; the program is ending.
    virtual void closeWindow() = 0;
};

// How the logic waits. Both waits of a run pump the window's pending events,
// so the handler of any control runs inside a wait.
class EventPump {
public:
    virtual ~EventPump() = default;

    // A millisecond count that grows steadily and wraps modulo 2^32.
    virtual std::uint32_t tickCount() = 0;

    // Dispatches the pending events. When none is pending, sleeps until one
    // arrives or `sleepLimitMs` has passed, whichever comes first: 0 never
    // sleeps, a negative limit sleeps until the next event.
    virtual void pumpEvents(int sleepLimitMs) = 0;
};

} // namespace lesson
