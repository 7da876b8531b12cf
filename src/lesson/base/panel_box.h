#pragma once

#include "lesson/base/geometry.h"

#include <algorithm>
#include <utility>

namespace lesson {

// A box on the panel, in panel pixels, that a name or a readout would take:
// what it meets, and which segments of the lines pass through it.
struct PanelBox {
    float x, y, w, h;

    bool meets(const PanelBox &other) const
    {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
    PanelBox grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    // Whether the segment from a to b passes through the box: the segment
    // clipped to the box's slabs, one axis at a time.
    bool crossedBy(PointF a, PointF b) const
    {
        float t0 = 0, t1 = 1;
        const auto clip = [&](float from, float delta, float low, float high) {
            if (delta == 0)
                return from > low && from < high;
            float enter = (low - from) / delta, leave = (high - from) / delta;
            if (enter > leave)
                std::swap(enter, leave);
            t0 = std::max(t0, enter);
            t1 = std::min(t1, leave);
            return t0 < t1;
        };
        return clip(a.x, b.x - a.x, x, x + w) && clip(a.y, b.y - a.y, y, y + h);
    }
};

} // namespace lesson
