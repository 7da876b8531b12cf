#pragma once

#include "window/view.h"

#include <cstdint>

namespace lesson {

// Where a mover is at a minute: its figure's top on the map (window pixels),
// its graph point (panel pixels) and its distance from the station.
// The figure's top is always the point's y + 64.
struct MoverPosition {
    float top = 0;
    PointF point;
    int metres = 0;
};

// The graph's x for a minute: minute 0 at 70, minute 80 at 630.
constexpr std::int16_t graphX(int minute) { return static_cast<std::int16_t>(70 + 7 * minute); }

// A-san walks from the park to the station at 50 m a minute, minutes 0 to 80.
constexpr MoverPosition asanAt(int minute)
{
    const auto top = static_cast<std::int16_t>(104 + 5 * minute);
    return {float(top), {float(graphX(minute)), float(top - 64)},
            static_cast<std::int16_t>(4000 - 50 * minute)};
}

// B-san leaves the park at minute 10 at 75 m a minute and is shown until
// minute 63; the half metres of its pixel rows are kept as halves.
constexpr MoverPosition bsanAt(int minute)
{
    const double top = 104 + 7.5 * (minute - 10);
    return {float(top), {float(graphX(minute)), float(top - 64)},
            static_cast<std::int16_t>(4000 - 75 * (minute - 10))};
}

// The bus's timetable at 200 m a minute: to the park by minute 20, standing
// there until minute 30, back at the station by 50, standing until 60, and
// at the park again at 80.
constexpr MoverPosition busAt(int minute)
{
    std::int16_t metres = 0;
    if (minute <= 20)
        metres = static_cast<std::int16_t>(200 * minute);
    else if (minute <= 30)
        metres = 4000;
    else if (minute <= 50)
        metres = static_cast<std::int16_t>(4000 - 200 * (minute - 30));
    else if (minute <= 60)
        metres = 0;
    else
        metres = static_cast<std::int16_t>(200 * (minute - 60));
    const auto y = static_cast<std::int16_t>(440 - metres / 10);
    return {float(y + 64), {float(graphX(minute)), float(y)}, metres};
}

} // namespace lesson
