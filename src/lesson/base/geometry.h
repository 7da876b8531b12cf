#pragma once

#include <cstdint>

namespace lesson {

// A point in window or panel pixels; halves are kept.
struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF &, const PointF &) = default;
};

// A whole-pixel rectangle: top left and outer size.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// A rectangle with its fractions kept: top left and outer size.
struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectF &, const RectF &) = default;
};

// A straight line item's two ends.
struct LineEnds {
    PointF from, to;
    friend bool operator==(const LineEnds &, const LineEnds &) = default;
};

// A colour, written #RRGGBB.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;

    static constexpr Rgb hex(std::uint32_t rrggbb)
    {
        return {std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb)};
    }
    constexpr std::uint32_t hex() const { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b; }
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

} // namespace lesson
