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
    // follows minute by minute, and frames would cost it its pace. The page
    // then shows it only at frames that end before the next step, where
    // frames cost less than a wait; where they cost more, it rests after
    // each frame for kFastRunRestPerFrameCost times what frames cost, as it
    // measures them, so that they take at most a ninth of the processor by
    // that measure. It misses part of the browser's own work on a slow
    // processor: resting four times, a run at 6× throttling took 1.42
    // times its chained timers; eight times, 1.21, with four pictures a
    // second. While the pen writes, its ink shows at every frame and the
    // scene rests kInkingRestPerFrameCost times instead, so that the ink
    // keeps a bare canvas's pace.
    static constexpr int kFastWaitMs = 30;
    static constexpr int kFastRunRestPerFrameCost = 8;
    static constexpr int kInkingRestPerFrameCost = 12;
    // How many times a frame's cost the page rests after showing the
    // lesson, for a sleep of `sleepLimitMs` (0: it shows it at the next
    // frame), while the pen writes or not.
    static int restPerFrameCost(int sleepLimitMs, bool inking);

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
