#pragma once

// What a screen reader says of the lesson: a sentence for the class at each
// change a class sees, and the panel's text alternative, both from the
// window's problem and what its runs show. Drawn nowhere: each shell hands
// the scene's Spoken to the platform's screen reader.

#include "lesson/base/scenario.h"
#include "lesson/base/scene.h"
#include "lesson/base/view.h"
#include "lesson/problem/problem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lesson {

class Narration {
public:
    // While a run steps on its own, no step is said sooner than this after
    // the last sentence: a class hears whole sentences, not a stream.
    static constexpr std::uint32_t kAutomaticGapMs = 1000;

    // What the narration looks at, each time before the window is shown.
    struct Now {
        const Problem &problem;
        const Scene &scene;
        int minute;
        bool paused;
        bool tracesShown;
        int traceCount;
        int runDepth;
        std::uint32_t tick;
    };

    // A scenario's button was pressed, and its command returned: the run
    // it asked for has ended (or never started, at the nesting limit).
    void runAsked(Scenario scenario);
    void runReturned(const Now &now, Spoken &spoken);
    // The window is about to show `now`: what changed is said, and the
    // panel's text alternative written anew. `heardNext`: the window gets
    // to show it before the lesson goes on (the pump may sleep, or the
    // command is done); a sentence that no one got to hear is said again
    // with the next.
    void observe(const Now &now, Spoken &spoken, bool heardNext = true);

    // The window's problem is another: its movers' trips are worked out again.
    void problemChanged();
    // Works out one more of the metres a step's sentence and the panel's
    // text say, as a run would ask for them; false once all are known.
    bool workAhead(const Problem &problem);

    // The sentence of one step: 「12分　Ａさん 3400 m　バス 2400 m」.
    std::string stepSentence(const Problem &problem, Scenario scenario, int minute);

private:
    struct AskedRun {
        Scenario scenario;
        bool started = false;
        int minute = 0;     // the step shown last
        std::optional<int> unsaid; // the newest step's minute, when the pace left it out
    };
    // The minutes a mover's trace covers on the panel now.
    struct Span {
        int from;
        int to;
        friend bool operator==(const Span &, const Span &) = default;
    };

    // A new minute on the minute box is a step shown, of the newest run asked for.
    void noteStep(const Now &now, std::vector<std::string> &said);
    void stepShown(const Now &now, int minute, std::vector<std::string> &said);
    std::string panelText(const Now &now);
    // The meetings' readouts as last said, by slot.
    std::array<std::string, kMeetingSlots> readoutsSaid_{};
    Exact metresAt(const Problem &problem, std::size_t moverIndex, int minute);
    // The same as the class reads it, kept: the panel's text says it at
    // every step, and working it out exactly each time slowed the runs.
    std::string metresTextAt(const Problem &problem, std::size_t moverIndex, int minute);
    void workOutTrips(const Problem &problem);

    // What the panel's text was last written from: a wait pumps many times.
    struct PanelInputs {
        std::string title;
        int minutes;
        Exact roadMetres;
        std::string bottomEnd;
        std::string minuteText;
        bool paused, tracesShown;
        int traceCount, runDepth;
        std::array<bool, kCheckCount> checks;
        std::array<std::optional<Span>, 3> spans;
        friend bool operator==(const PanelInputs &, const PanelInputs &) = default;
    };
    PanelInputs panelInputs(const Now &now) const;
    bool panelMayWait(const Now &now, const PanelInputs &inputs) const;

    std::vector<AskedRun> asked_;
    std::vector<Trip> trips_; // the problem's, worked out once
    std::vector<std::vector<std::string>> metresTexts_; // by mover and minute, once asked for
    std::size_t textsKnownBefore_ = 0; // by mover, then minute: every text before it is known
    std::optional<PanelInputs> panelFrom_;
    std::array<std::optional<Span>, 3> spans_{};
    std::string minuteText_ = "0";
    bool paused_ = false;
    bool tracesShown_ = true;
    std::uint32_t lastSaid_ = 0;
    std::uint32_t panelWrittenAt_ = 0;
    bool heard_ = true;
};

// The lesson's pump, which lets the narration look before each wait.
class NarratingPump final : public EventPump {
public:
    // `beforeWait(mayShow)`: mayShow when the pump may sleep, and so the
    // window show what it was given.
    NarratingPump(EventPump &pump, std::function<void(bool)> beforeWait)
        : pump_(pump), beforeWait_(std::move(beforeWait))
    {
    }
    std::uint32_t tickCount() override { return pump_.tickCount(); }
    void pumpEvents(int sleepLimitMs) override
    {
        beforeWait_(sleepLimitMs != 0);
        pump_.pumpEvents(sleepLimitMs);
    }

private:
    EventPump &pump_;
    std::function<void(bool mayShow)> beforeWait_;
};

} // namespace lesson
