#pragma once

#include "lesson/base/scene_keeper.h"

#include <cstdint>

namespace lesson {

// The two waits between a run's minutes. Both pump the window's events, so
// every control stays live while a run waits; neither burns the processor:
// the pump sleeps until the next event or the deadline.
//
// While the teacher's pause is on, an automatic wait holds instead, sleeping
// in the pump until the pause is lifted (the wait then goes on with the time
// it had left), "次" steps one minute, or the program ends. A wait nested in
// a held one holds as well; "次" steps the innermost.
//
// A wait that holds for the teacher (a manual wait, a held automatic one)
// can also end by a step back, when its run allows one.
class StepClock {
public:
    struct WaitEnd {
        int backs = 0;               // ended by steps back: how many were asked for
        bool heldForTeacher = false; // it slept until the teacher acted
    };

    // The clock's own flags, read by the runs and, for what they show, by tests.
    struct State {
        std::int16_t minute = 0;   // the step clock; only the runs write it
        bool stepReleased = false; // releases a manual wait ("次")
        // The teacher's pause: every automatic wait, at any depth, holds
        // until it is lifted; "次" then steps one minute at a time. Manual
        // waits are not touched, and a reset leaves the pause as it is.
        bool paused = false;
        // The program is ending. Every wait and every run tests it, so
        // nested runs unwind at once without another step.
        bool ended = false;
        // Every run is being ended, the program going on: every wait returns
        // at once without pumping until the outermost run has returned.
        bool runsEnding = false;
        // An automatic wait's milliseconds, as the speed box last said.
        std::int32_t speedMs = 0;
    };

    StepClock(SceneKeeper &view, EventPump &pump);
    const State &state() const { return state_; }

    int minute() const { return state_.minute; }
    void setMinute(int minute) { state_.minute = std::int16_t(minute); }
    void stepOn() { ++state_.minute; }

    // Ends every wait at once, at any depth; the program is ending.
    void end() { state_.ended = true; }
    bool ended() const { return state_.ended; }
    // Ends every wait at once, at any depth, the program going on; the runs
    // lift it once the last of them has returned.
    void endRuns(bool ending) { state_.runsEnding = ending; }
    // Whether waits and steps are to stop now, for either reason.
    bool stopping() const { return state_.ended || state_.runsEnding; }

    void setSpeed(std::int32_t ms) { state_.speedMs = ms; }

    void setPaused(bool paused);
    bool paused() const { return state_.paused; }

    // Waits until the tick count has advanced by at least `ms`, pumping
    // events. Zero or less returns at once without pumping; a positive wait
    // pumps at least once. The tick is read before each pump, and the
    // difference is taken modulo 2^32, so a wait across the wrap is exact.
    void delay(std::int32_t ms) { delayFor(ms, false); }

    // Waits for the speed box's milliseconds as it last said; held, it may end
    // by a step back when `backAllowed`.
    WaitEnd automaticWait(bool backAllowed = false);

    // At minute `minute` of a run whose loop ends at `lastMinute`: enables
    // "次" and pumps until the step flag is set, then clears it; or, when
    // `backAllowed`, until a step back. At the last minute it only disables
    // "次".
    WaitEnd manualWait(int minute, int lastMinute, bool backAllowed = false);

    // The "次" button: releases one manual wait, or steps the held wait.
    void releaseStep();
    // PageUp: ends the innermost wait as a step back, if it holds for the
    // teacher and its run allows one; tells whether it did.
    bool stepBack();

    // The reset's share: no manual wait is owed a step, "次" is disabled.
    void reset();

    // "次" as the waits would have it; while paused it shows enabled.
    void setNextEnabled(bool enabled);
    bool nextShown() const { return nextEnabled_ || state_.paused; }

private:
    enum class Hold { resumed, stepped, back, ended };
    class BackScope;
    WaitEnd delayFor(std::int32_t ms, bool backAllowed);
    // Sleeps in the pump while paused; tells what ended the hold, and for
    // steps back how many were asked for.
    Hold holdWhilePaused(bool backAllowed, int &backs);

    void showNext();

    SceneKeeper &view_;
    EventPump &pump_;
    State state_;
    bool nextEnabled_ = true;   // "次" as designed, pause aside
    bool innermostHeld_ = false; // the innermost wait is a held one
    bool heldStep_ = false;      // "次" pressed while that wait holds
    bool backAllowed_ = false;   // the innermost wait may end by a step back
    int backsRequested_ = 0;     // and PageUp asked it to, so many times
};

} // namespace lesson
