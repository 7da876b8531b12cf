#include "scenario/step_clock.h"

#include "scenario/speed_text.h"

#include <algorithm>
#include <limits>

namespace lesson {

StepClock::StepClock(LessonView &view, EventPump &pump, FormState &state)
    : view_(view), pump_(pump), state_(state)
{
}

void StepClock::delay(std::int32_t ms)
{
    const std::uint32_t start = pump_.tickCount();
    std::uint32_t now = start;
    // The elapsed time as a signed 32-bit difference of two wrapping counts.
    const auto elapsed = [&] { return static_cast<std::int32_t>(now - start); };
    while (!state_.quitting && elapsed() < ms) {
        now = pump_.tickCount();
        const std::int64_t remaining = std::int64_t(ms) - elapsed();
        const int sleepLimit = static_cast<int>(
            std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<int>::max()));
        pump_.pumpEvents(sleepLimit);
    }
}

void StepClock::automaticWait()
{
    delay(speedMilliseconds(view_.speedText()));
}

void StepClock::manualWait(int minute, int lastMinute)
{
    if (state_.quitting)
        return;
    if (minute >= lastMinute) {
        view_.setEnabled(Control::next, false);
        return;
    }
    view_.setEnabled(Control::next, true);
    // Pumps at least once, even when the flag is already set; sleeps in the
    // pump only while nothing but the next event can set it.
    do {
        pump_.pumpEvents(state_.stepReleased ? 0 : -1);
    } while (!state_.stepReleased && !state_.quitting);
    state_.stepReleased = false;
}

void StepClock::releaseStep()
{
    state_.stepReleased = true;
    view_.setEnabled(Control::next, false);
}

} // namespace lesson
