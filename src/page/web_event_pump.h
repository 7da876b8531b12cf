#pragma once

#include "lesson/base/view.h"
#include "lesson/base/command.h"

#include <emscripten/fiber.h>

#include <functional>

namespace lesson::web {

// The page's event pump. The page's listeners only queue events; this pump
// hands them to the lesson. A page cannot run a nested event loop, so a wait
// suspends the whole C++ stack instead (Asyncify) and gives the browser its
// loop back until a listener queues an event or the deadline passes. Each
// command taken inside a wait runs on stacks of its own (a fiber), so that
// a wake-up rewinds only the innermost run's frames, not every nested run's
// on the browser's own stack, which the page cannot enlarge.
class WebEventPump : public EventPump {
public:
    // `depth` tells how many runs are in progress, for the page to show
    // while the stack sleeps.
    WebEventPump(std::function<void(const Command &)> dispatch, std::function<int()> depth);

    // Whole milliseconds of the page's clock, wrapping modulo 2^32.
    std::uint32_t tickCount() override;
    void pumpEvents(int sleepLimitMs) override;

    // Dispatches what is queued, without sleeping: the page's entry when an
    // event arrives while no wait is in progress.
    void dispatchPending();

    // A run that waits less than this a minute goes faster than the eye
    // follows minute by minute, and frames would cost it its pace. Where
    // frames cost less than a wait, the page shows the run at frames that
    // end before the next step, holding one for at most kFastRunHoldWaits
    // waits. Where they cost more, each delays a step, so the page shows
    // one only while the run, from its first wait, takes at most
    // kFastRunPacePercent of its waits' time, that frame included: what the
    // steps and the browser cost is counted as it comes, and the frames get
    // what is left. At 6x throttling, resting a fixed eight times a frame's
    // measured cost took a run 1.21 to 1.25 times its chained timers. Still,
    // a run shows at least every kFastRunLongestUnshownMs: on a machine too
    // busy for any frame within the pace it would not seem to move at all.
    // Every second was too often: the lesson's own runs at speed 10 last
    // about a second, and at 6x on a busy machine that one frame more took
    // a tenth of the run's time again.
    static constexpr int kFastWaitMs = 30;
    static constexpr int kFastRunHoldWaits = 8;
    static constexpr int kFastRunPacePercent = 110;
    static constexpr int kFastRunLongestUnshownMs = 2000;
    struct FramePacing {
        int holdWaits;     // 0: the lesson shows at the next frame
        int pacePercent;   // 0: frames are not held to a pace
        int longestUnshownMs;
    };
    // How the page shows the lesson during a sleep of `sleepLimitMs`.
    static FramePacing framePacing(int sleepLimitMs);

    // Each nested run's own C stack and the buffer its frames are unwound
    // into while a run nested in it goes on: a run, what it calls and what
    // the page calls beside its wait used at most 4,872 and 436 bytes.
    static constexpr int kNestedStackBytes = 64 * 1024;
    static constexpr int kNestedUnwindBytes = 8 * 1024;

private:
    Command take();
    // Runs `command` on a fiber of its own to its end, then goes on here.
    void dispatchNested(const Command &command);

    std::function<void(const Command &)> dispatch_;
    std::function<int()> depth_;
    // The fiber running now: the page's own stack until a command nests.
    emscripten_fiber_t pageContext_ = {};
    alignas(16) char pageUnwind_[kNestedUnwindBytes];
    emscripten_fiber_t *current_ = &pageContext_;
};

} // namespace lesson::web
