#pragma once

#include "lesson/base/form_state.h"
#include "lesson/base/view.h"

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
class StepClock {
public:
    StepClock(LessonView &view, EventPump &pump, FormState &state);

    // Waits until the tick count has advanced by at least `ms`, pumping
    // events. Zero or less returns at once without pumping; a positive wait
    // pumps at least once. The tick is read before each pump, and the
    // difference is taken modulo 2^32, so a wait across the wrap is exact.
    void delay(std::int32_t ms);

    // Waits for the speed box's milliseconds, read afresh.
    void automaticWait();

    // At minute `minute` of a run whose loop ends at `lastMinute`: enables
    // "次" and pumps until the step flag is set, then clears it. At the last
    // minute it only disables "次".
    void manualWait(int minute, int lastMinute);

    // The "次" button: releases one manual wait, or steps the held wait.
    void releaseStep();

    // "次" as the waits would have it; while paused it shows enabled.
    void setNextEnabled(bool enabled);
    // Shows "次" again after the pause was switched on or off.
    void showNext();

private:
    enum class Hold { resumed, stepped, ended };
    // Sleeps in the pump while paused; tells what ended the hold.
    Hold holdWhilePaused();

    LessonView &view_;
    EventPump &pump_;
    FormState &state_;
    bool nextEnabled_ = true;   // "次" as designed, pause aside
    bool innermostHeld_ = false; // the innermost wait is a held one
    bool heldStep_ = false;      // "次" pressed while that wait holds
};

} // namespace lesson
