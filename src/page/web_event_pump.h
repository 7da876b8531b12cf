#pragma once

#include "lesson/base/view.h"
#include "lesson/base/command.h"

#include <functional>

namespace lesson::web {

// The page's event pump. The page's listeners only queue events; this pump
// hands them to the lesson. A page cannot run a nested event loop, so a wait
// suspends the whole C++ stack instead (Asyncify) and gives the browser its
// loop back until a listener queues an event or the deadline passes.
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
    // follows minute by minute; the page then shows it once every
    // kFastRunFrameMs (ten pictures a second), not at every frame.
    static constexpr int kFastWaitMs = 30;
    static constexpr int kFastRunFrameMs = 100;
    // How long the page leaves the lesson be after showing it, for a sleep of
    // `sleepLimitMs` (0: it shows it at the next frame).
    static int restAfterFrameMs(int sleepLimitMs);

private:
    std::function<void(const Command &)> dispatch_;
    std::function<int()> depth_;
};

} // namespace lesson::web
