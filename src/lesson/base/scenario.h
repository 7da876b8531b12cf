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

} // namespace lesson
