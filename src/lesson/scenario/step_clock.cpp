#include "lesson/scenario/step_clock.h"


#include <algorithm>
#include <limits>

namespace lesson {

namespace {

// Marks the wait that pumps now as the innermost one, held or not, for as
// long as it lasts; a wait nested inside it takes over and gives it back.
class InnermostWait {
public:
    InnermostWait(bool &innermostHeld, bool held) : flag_(innermostHeld), outer_(innermostHeld)
    {
        flag_ = held;
    }
    ~InnermostWait() { flag_ = outer_; }
    InnermostWait(const InnermostWait &) = delete;
    InnermostWait &operator=(const InnermostWait &) = delete;

private:
    bool &flag_;
    bool outer_;
};

} // namespace

// Whether the wait that pumps now may end by a step back, for as long as it
// lasts; a wait nested inside it has its own, and gives this one back.
class StepClock::BackScope {
public:
    BackScope(StepClock &clock, bool allowed)
        : clock_(clock), outerAllowed_(clock.backAllowed_), outerRequested_(clock.backsRequested_)
    {
        clock_.backAllowed_ = allowed;
        clock_.backsRequested_ = 0;
    }
    ~BackScope()
    {
        clock_.backAllowed_ = outerAllowed_;
        clock_.backsRequested_ = outerRequested_;
    }
    BackScope(const BackScope &) = delete;
    BackScope &operator=(const BackScope &) = delete;

private:
    StepClock &clock_;
    bool outerAllowed_;
    int outerRequested_;
};

StepClock::StepClock(SceneKeeper &view, EventPump &pump) : view_(view), pump_(pump) {}

void StepClock::reset()
{
    state_.stepReleased = true;
    setNextEnabled(false);
}

void StepClock::setPaused(bool paused)
{
    state_.paused = paused;
    showNext();
}

StepClock::WaitEnd StepClock::delayFor(std::int32_t ms, bool backAllowed)
{
    const InnermostWait waiting(innermostHeld_, false);
    const BackScope back(*this, false); // an automatic wait steps back only while held
    WaitEnd end;
    std::uint32_t start = pump_.tickCount();
    std::uint32_t now = start;
    // The elapsed time as a signed 32-bit difference of two wrapping counts.
    const auto elapsed = [&] { return static_cast<std::int32_t>(now - start); };
    for (;;) {
        if (stopping())
            return end;
        if (state_.paused) {
            // The time held does not count: afterwards the wait goes on
            // with what it had left.
            const std::uint32_t spent = pump_.tickCount() - start;
            end.heldForTeacher = true;
            const Hold hold = holdWhilePaused(backAllowed, end.backs);
            if (hold != Hold::resumed)
                return end;
            now = pump_.tickCount();
            start = now - spent;
        }
        if (elapsed() >= ms)
            return end;
        now = pump_.tickCount();
        const std::int64_t remaining = std::int64_t(ms) - elapsed();
        const int sleepLimit = static_cast<int>(
            std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<int>::max()));
        pump_.pumpEvents(sleepLimit);
    }
}

StepClock::Hold StepClock::holdWhilePaused(bool backAllowed, int &backs)
{
    const InnermostWait holding(innermostHeld_, true);
    const BackScope back(*this, backAllowed);
    heldStep_ = false;
    // Nothing but an event can lift the pause: sleep until the next one.
    while (state_.paused && !stopping() && !heldStep_ && backsRequested_ == 0)
        pump_.pumpEvents(-1);
    const bool stepped = heldStep_;
    heldStep_ = false;
    if (stopping())
        return Hold::ended;
    if (stepped)
        return Hold::stepped;
    backs = backsRequested_;
    return backs > 0 ? Hold::back : Hold::resumed;
}

StepClock::WaitEnd StepClock::automaticWait(bool backAllowed)
{
    return delayFor(state_.speedMs, backAllowed);
}

StepClock::WaitEnd StepClock::manualWait(int minute, int lastMinute, bool backAllowed)
{
    if (stopping())
        return {};
    if (minute >= lastMinute) {
        setNextEnabled(false);
        return {};
    }
    const InnermostWait waiting(innermostHeld_, false);
    const BackScope back(*this, backAllowed);
    setNextEnabled(true);
    const bool held = !state_.stepReleased;
    // Pumps at least once, even when the flag is already set; sleeps in the
    // pump only while nothing but the next event can set it.
    do {
        pump_.pumpEvents(state_.stepReleased ? 0 : -1);
    } while (!state_.stepReleased && !stopping() && backsRequested_ == 0);
    // "次" and PageUp in one pass: the step on wins.
    if (!state_.stepReleased && backsRequested_ > 0)
        return {backsRequested_, held};
    state_.stepReleased = false;
    return {0, held};
}

bool StepClock::stepBack()
{
    // Presses quicker than the pump each count.
    if (backAllowed_)
        ++backsRequested_;
    return backAllowed_;
}

void StepClock::releaseStep()
{
    if (innermostHeld_) {
        // A held automatic wait takes the press as its one minute; the
        // manual waits' flag is left as the runs have it.
        heldStep_ = true;
        return;
    }
    state_.stepReleased = true;
    setNextEnabled(false);
}

void StepClock::setNextEnabled(bool enabled)
{
    nextEnabled_ = enabled;
    showNext();
}

void StepClock::showNext()
{
    view_.setEnabled(Control::next, nextShown());
}

} // namespace lesson
