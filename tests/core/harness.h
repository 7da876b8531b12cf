#pragma once

// The lesson's logic on a fake window, with a scripted event pump and a
// fake millisecond clock: user actions fire at chosen pumps, so nested runs,
// resets inside waits and the tick's wrap run deterministically.

#include "fake_view.h"
#include "lesson/scenario/speed_text.h"
#include "lesson/window/lesson.h"

#include <QMetaType>

#include <functional>
#include <stdexcept>
#include <vector>

namespace lesson::test {

class ScriptedPump final : public EventPump {
public:
    std::uint32_t now = 1000;
    int pumps = 0;
    std::vector<int> sleepLimits;
    // Runs at every pump, as the events it dispatches.
    std::function<void()> onPump;
    // A manual wait with nothing scripted would sleep for ever: give up.
    int maxPumps = 200000;

    std::uint32_t tickCount() override { return now; }
    void pumpEvents(int sleepLimitMs) override
    {
        if (++pumps > maxPumps)
            throw std::runtime_error("the run waits for ever: nothing scripted releases it");
        sleepLimits.push_back(sleepLimitMs);
        if (onPump)
            onPump();
        // Nothing else happens while the pump sleeps: the clock jumps to the
        // deadline, or a millisecond on when there is none.
        now += sleepLimitMs > 0 ? std::uint32_t(sleepLimitMs) : (sleepLimitMs < 0 ? 1u : 0u);
    }
};

struct Harness {
    FakeView view;
    ScriptedPump pump;
    Lesson lesson{view, pump};

    struct Action {
        std::function<bool()> when;
        std::function<void()> what;
        bool done = false;
    };
    std::vector<Action> script;
    // Presses "次" whenever a manual wait would otherwise wait for ever.
    bool autoNext = false;

    explicit Harness(std::string speed = "1")
    {
        pump.onPump = [this] { dispatch(); };
        lesson.load();
        setSpeed(speed);
    }

    // The speed box as typed, and a check box clicked where it is not as
    // asked: the commands the layout gives them, as the shells send them.
    void setSpeed(std::string_view typed)
    {
        const Command typing = LessonLayout::findControl(LessonLayout::kSpeedBox)->command;
        lesson.handle({typing.kind, speedMilliseconds(typed), {}});
    }
    void setCheck(Check check, bool on)
    {
        if (view.check(check) != on)
            lesson.handle(LessonLayout::findControl(LessonLayout::name(check))->command);
    }

    int minute() const { return lesson.clockState().minute; }
    int depth() const { return lesson.runDepth(); }

    // Fires `what` once, at the first pump at which `when` holds.
    void at(std::function<bool()> when, std::function<void()> what)
    {
        script.push_back({std::move(when), std::move(what)});
    }
    // At the wait after minute `m` of the run `depth` levels deep.
    void atMinute(int m, int runDepth, std::function<void()> what)
    {
        at([this, m, runDepth] { return minute() == m && depth() == runDepth; }, std::move(what));
    }

private:
    void dispatch()
    {
        for (Action &a : script) {
            if (!a.done && a.when()) {
                a.done = true;
                a.what();
                return;
            }
        }
        if (autoNext && view.isEnabled(Control::next) && !lesson.clockState().stepReleased)
            lesson.handle(Command::of(CommandKind::next));
    }
};

} // namespace lesson::test

// Scenarios as columns of data-driven tests.
Q_DECLARE_METATYPE(lesson::Scenario)
