#pragma once

#include "lesson/base/geometry.h"
#include "lesson/base/scene.h"

namespace lesson {

// Where a mover is at a minute: its figure's top on the map (window pixels),
// its graph point (panel pixels) and its distance from the road's bottom
// end, in whole metres as its value box shows it.
struct MoverPosition {
    float top = 0;
    PointF point;
    int metres = 0;
};

// The problem's first mover is the cyan circle, its second the yellow one,
// its third the orange rectangle.
constexpr Figure figureOf(int mover)
{
    return mover == 0 ? Figure::asan : mover == 1 ? Figure::bsan : Figure::bus;
}

} // namespace lesson
