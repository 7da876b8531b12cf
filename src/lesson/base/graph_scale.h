#pragma once

#include "lesson/base/geometry.h"

#include <cstdint>

// The one mapping between the lesson's quantities and pixels. The map and
// the graph share a vertical scale of 1 pixel to 10 m, so a horizontal guide
// runs from a figure on the map straight across to its point on the graph.
namespace lesson::graph {

inline constexpr int kFirstMinute = 0;
inline constexpr int kLastMinute = 80;
inline constexpr int kRoadMetres = 4000;

// Panel pixels: minute 0 at x 70, each minute 7 pixels to the right.
inline constexpr int kOriginX = 70;
inline constexpr int kPixelsPerMinute = 7;
// 0 m (the station) on the time axis at y 440, 4000 m (the park) at y 40.
inline constexpr int kStationY = 440;
inline constexpr int kMetresPerPixel = 10;
inline constexpr int kParkY = kStationY - kRoadMetres / kMetresPerPixel;

// The graph panel's inside, in panel pixels.
inline constexpr int kPanelWidth = 677;
inline constexpr int kPanelHeight = 501;

// A figure's top on the map stands this far below its graph row (104 at the
// park, 504 at the station); a position guide's row on the map, the middle of
// the 50-pixel figures, this far below.
inline constexpr int kFigureTopOffset = 64;
inline constexpr int kMapGuideOffset = 89;

constexpr std::int16_t x(int minute)
{
    return static_cast<std::int16_t>(kOriginX + kPixelsPerMinute * minute);
}

constexpr std::int16_t y(int metres)
{
    return static_cast<std::int16_t>(kStationY - metres / kMetresPerPixel);
}

// The graph as a problem scales it: its time axis from minute 0 at x 70 to
// its last minute where minute 80 stands in the lesson's own problem, its
// road from 0 m at y 440 to its top end at y 40, so that the map keeps the
// graph's vertical scale.
struct Scale {
    inline static constexpr int kAxisEndX = kOriginX + kPixelsPerMinute * kLastMinute; // 630
    double minutes = kLastMinute;
    double roadMetres = kRoadMetres;

    constexpr float x(double minute) const
    {
        return float(kOriginX + (kAxisEndX - kOriginX) * minute / minutes);
    }
    constexpr float y(double metres) const { return float(kStationY - (kStationY - kParkY) * metres / roadMetres); }
};

constexpr float figureTop(float graphY) { return graphY + kFigureTopOffset; }
constexpr float mapGuideY(float graphY) { return graphY + kMapGuideOffset; }

} // namespace lesson::graph
