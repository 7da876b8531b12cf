#pragma once

#include "lesson/base/graph_scale.h"

#include <cstdint>

namespace lesson {

// Where a mover is at a minute: its figure's top on the map (window pixels),
// its graph point (panel pixels) and its distance from the station.
struct MoverPosition {
    float top = 0;
    PointF point;
    int metres = 0;
};

// A mover at `metres` from the station at `minute`, its figure level with
// its graph row.
constexpr MoverPosition positionAt(int minute, int metres)
{
    const float y = graph::y(metres);
    return {graph::figureTop(y), {float(graph::x(minute)), y}, metres};
}

// A-san walks from the park to the station at 50 m a minute, minutes 0 to 80.
constexpr MoverPosition asanAt(int minute)
{
    return positionAt(minute, static_cast<std::int16_t>(4000 - 50 * minute));
}

// B-san leaves the park at minute 10 at 75 m a minute and is shown until
// minute 63; the half pixels of its rows are kept as halves.
constexpr MoverPosition bsanAt(int minute)
{
    const auto metres = static_cast<std::int16_t>(4000 - 75 * (minute - 10));
    const double y = graph::kStationY - double(metres) / graph::kMetresPerPixel;
    return {float(graph::figureTop(float(y))), {float(graph::x(minute)), float(y)}, metres};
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
    return positionAt(minute, metres);
}

} // namespace lesson
