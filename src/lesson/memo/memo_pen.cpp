#include "lesson/memo/memo_pen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lesson {

Rgb classicColour(std::int16_t index)
{
    static constexpr std::array<Rgb, 16> palette{{
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
        {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
        {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
    }};
    return palette[static_cast<std::size_t>(index) & 15];
}

MemoPen::MemoPen(LessonView &view, PanelDrawing &drawing) : view_(view), drawing_(drawing) {}

void MemoPen::reset()
{
    state_.penColour = 12;
    drawing_.setPenWidth(3);
    state_.memoMode = false;
    state_.penDown = false;
    enablePalette(false);
}

void MemoPen::enablePalette(bool enabled)
{
    for (int i = 0; i < int(kPenPalette.size()); ++i)
        view_.setEnabled(penButton(i), enabled);
    view_.setEnabled(Control::thinRowLabel, enabled);
    view_.setEnabled(Control::boldRowLabel, enabled);
}

void MemoPen::toggleMemo()
{
    const bool turningOn = !state_.memoMode;
    enablePalette(turningOn);
    state_.memoMode = turningOn;
}

void MemoPen::choosePen(int index)
{
    if (index < 0 || index >= int(kPenPalette.size()))
        return;
    const PenChoice pen = kPenPalette[std::size_t(index)];
    state_.penColour = pen.colour;
    drawing_.setPenWidth(pen.width);
}

void MemoPen::rememberPoint(float x, float y)
{
    // x is kept as delivered; y is rounded, a half to the even neighbour.
    // A pointer captured far outside the panel still fits the 16-bit row.
    state_.lastX = x;
    const float row = std::nearbyint(y);
    constexpr float low = std::numeric_limits<std::int16_t>::min();
    constexpr float high = std::numeric_limits<std::int16_t>::max();
    state_.lastY = static_cast<std::int16_t>(std::isnan(row) ? 0.0f : std::clamp(row, low, high));
}

void MemoPen::penPressed(float x, float y)
{
    if (!state_.memoMode)
        return;
    state_.penDown = true;
    rememberPoint(x, y);
}

void MemoPen::penMoved(float x, float y)
{
    // Once a stroke has begun it goes on, whatever memo mode says by now.
    if (!state_.penDown)
        return;
    drawing_.line({state_.lastX, float(state_.lastY)}, {x, y}, classicColour(state_.penColour), Ink::stroke);
    rememberPoint(x, y);
}

void MemoPen::penReleased()
{
    state_.penDown = false;
}

} // namespace lesson
