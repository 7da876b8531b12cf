#pragma once

#include <cstdint>

namespace lesson {

class Lesson;

namespace web {

// What the page's listeners queue. The numbers are the page script's too.
enum class PageEventKind : std::int32_t {
    scenario = 1, // arg: the Scenario
    reset,
    simulation,
    quit,
    next,
    memo,
    pen,          // arg: the pen button's index
    penPressed,   // x, y: panel pixels
    penMoved,
    penReleased,
    pause,        // P and the Pause key
};

struct PageEvent {
    PageEventKind kind;
    std::int32_t arg;
    float x;
    float y;
};

// Hands a queued page event to the lesson's handler for it.
class PageEventDispatcher {
public:
    explicit PageEventDispatcher(Lesson &lesson) : lesson_(lesson) {}

    void dispatch(const PageEvent &event);

private:
    Lesson &lesson_;
};

} // namespace web
} // namespace lesson
