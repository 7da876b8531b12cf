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

} // namespace lesson
