#include "page/web_event_pump.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <utility>

// The queue lives in the page script (LL.queue), one [kind, arg, x, y] per command.
EM_JS(int, ll_queued, (), { return LL.queue.length; });

EM_JS(void, ll_take, (std::int32_t *kindArg, float *xy), {
    const e = LL.queue.shift();
    HEAP32[kindArg >> 2] = e[0];
    HEAP32[(kindArg >> 2) + 1] = e[1];
    HEAPF32[xy >> 2] = e[2];
    HEAPF32[(xy >> 2) + 1] = e[3];
});

// Resolves at the deadline (none when negative) or as soon as a listener
// queues an event and calls LL.wake, whichever comes first.
EM_ASYNC_JS(void, ll_sleep, (int limitMs, int depth, int holdWaits, int pacePercent, int longestUnshownMs), {
    // A wait for the teacher shows the lesson at once; the others leave it
    // to the next frame, or to a later one in a fast run.
    LL.holdWaits = holdWaits;
    LL.pacePercent = pacePercent;
    LL.longestUnshownMs = longestUnshownMs;
    LL.waitBegins(limitMs);
    if (limitMs < 0) LL.flush();
    LL.sleeping(depth);
    await new Promise(resolve => {
        let timer = 0;
        LL.wake = () => {
            LL.wake = null;
            if (timer) clearTimeout(timer);
            resolve();
        };
        if (limitMs >= 0) timer = setTimeout(LL.wake, limitMs);
        // When the next step comes, for the frames of a fast run to keep clear of.
        LL.wakeAt = limitMs >= 0 ? performance.now() + limitMs : Infinity;
        LL.waitMs = limitMs;
        LL.sleeps++;
    });
});

EM_JS(double, ll_now, (), { return performance.now(); });

namespace {

// A command taken inside a wait, with the stacks it runs on.
struct NestedRun {
    emscripten_fiber_t context;
    emscripten_fiber_t *outer;
    const std::function<void(const lesson::Command &)> *dispatch;
    lesson::Command command;
    alignas(16) char unwind[lesson::web::WebEventPump::kNestedUnwindBytes];
    alignas(16) char stack[lesson::web::WebEventPump::kNestedStackBytes];
};

// The run a fiber starts; ll_run_nested takes it when the fiber first runs.
NestedRun *starting = nullptr;

} // namespace

// A fiber enters through an export, so that its waits unwind only to here
// and rewind from here: each nested run's frames apart from its outer runs'.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_run_nested()
{
    NestedRun *run = starting;
    (*run->dispatch)(run->command);
    emscripten_fiber_swap(&run->context, run->outer); // never comes back
}

EM_JS(void, ll_enter_nested, (), { _ll_run_nested(); });

namespace lesson::web {

WebEventPump::FramePacing WebEventPump::framePacing(int sleepLimitMs)
{
    const bool fastRun = sleepLimitMs > 0 && sleepLimitMs < kFastWaitMs;
    return fastRun ? FramePacing{kFastRunHoldWaits, kFastRunPacePercent, kFastRunLongestUnshownMs}
                   : FramePacing{0, 0, 0};
}

WebEventPump::WebEventPump(std::function<void(const Command &)> dispatch,
                           std::function<int()> depth)
    : dispatch_(std::move(dispatch)), depth_(std::move(depth))
{
    emscripten_fiber_init_from_current_context(&pageContext_, pageUnwind_, sizeof pageUnwind_);
}

std::uint32_t WebEventPump::tickCount()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ll_now()));
}

void WebEventPump::pumpEvents(int sleepLimitMs)
{
    // Nothing can be queued while the C++ runs: only a sleep lets the
    // listeners in. A zero limit never sleeps, as on the desktop.
    if (ll_queued() == 0 && sleepLimitMs != 0) {
        const FramePacing pacing = framePacing(sleepLimitMs);
        ll_sleep(sleepLimitMs < 0 ? -1 : sleepLimitMs, depth_(), pacing.holdWaits, pacing.pacePercent,
                 pacing.longestUnshownMs);
    }
    // One at a time: a dispatched click may start a run whose own waits
    // take the events after it. The pen's points, which never wait, run
    // here: a fiber of their own for each was about a tenth of what the
    // module and the script do for a stroke during a fast run.
    while (ll_queued() > 0) {
        const Command command = take();
        if (commandNeverWaits(command.kind))
            dispatch_(command);
        else
            dispatchNested(command);
    }
}

void WebEventPump::dispatchPending()
{
    while (ll_queued() > 0)
        dispatch_(take());
}

Command WebEventPump::take()
{
    std::int32_t kindArg[2] = {};
    float xy[2] = {};
    ll_take(kindArg, xy);
    return {CommandKind(kindArg[0]), kindArg[1], {xy[0], xy[1]}};
}

void WebEventPump::dispatchNested(const Command &command)
{
    // Allocated as the runs nest, freed as each returns. Left uninitialised:
    // clearing its stacks for every command taken in a wait, each of a pen's
    // points among them, would be work for nothing.
    const std::unique_ptr<NestedRun> run(new NestedRun);
    run->outer = current_;
    run->dispatch = &dispatch_;
    run->command = command;
    emscripten_fiber_init(&run->context, [](void *) { ll_enter_nested(); }, nullptr, run->stack,
                          sizeof run->stack, run->unwind, sizeof run->unwind);
    current_ = &run->context;
    starting = run.get();
    emscripten_fiber_swap(run->outer, &run->context); // back when the run has returned
    current_ = run->outer;
}

} // namespace lesson::web
