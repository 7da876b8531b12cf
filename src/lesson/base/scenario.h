#pragma once

namespace lesson {

// The ten scenario buttons: each mover or pair of movers, run automatically
// (one minute per timed step) or manually (one minute per press of "次").
enum class Scenario {
    asanAutomatic, asanManual,
    bsanAutomatic, bsanManual,
    asanBsanAutomatic, asanBsanManual,
    busAutomatic, busManual,
    asanBusAutomatic, asanBusManual,
};
inline constexpr int kScenarioCount = 10;

// Whether a scenario steps on its own, one minute per timed step.
constexpr bool isAutomatic(Scenario scenario)
{
    switch (scenario) {
    case Scenario::asanAutomatic:
    case Scenario::bsanAutomatic:
    case Scenario::asanBsanAutomatic:
    case Scenario::busAutomatic:
    case Scenario::asanBusAutomatic: return true;
    default: return false;
    }
}

// The problem's movers a scenario runs, by their place in the problem:
// mover 1, 2 or 3 alone, or mover 1 with mover 2 or 3 (second -1: alone).
struct ScenarioMovers {
    int first;
    int second;
};

constexpr ScenarioMovers moversOf(Scenario scenario)
{
    switch (scenario) {
    case Scenario::asanAutomatic:
    case Scenario::asanManual: return {0, -1};
    case Scenario::bsanAutomatic:
    case Scenario::bsanManual: return {1, -1};
    case Scenario::busAutomatic:
    case Scenario::busManual: return {2, -1};
    case Scenario::asanBsanAutomatic:
    case Scenario::asanBsanManual: return {0, 1};
    case Scenario::asanBusAutomatic:
    case Scenario::asanBusManual: return {0, 2};
    }
    return {0, -1};
}

} // namespace lesson
