/*
 * Turns presses, moves and releases on the panel into numbered strokes in the drawing. A freehand
 * stroke adds a segment at each move, while a straight one only stretches a preview line in the
 * scene and is drawn at its release. A stroke that drew something then goes to the history, which
 * undo, redo and clearing work on. Moves and releases count only after a press made in memo mode.
 */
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
    // The mask keeps every index inside the table: 12 gives red, 17 would wrap to 1.
    return palette[static_cast<std::size_t>(index) & 15];
}

MemoPen::MemoPen(SceneKeeper &view, PanelDrawing &drawing) : view_(view), drawing_(drawing) {}

void MemoPen::reset()
{
    state_.penColour = 12;
    drawing_.setPenWidth(3);
    state_.memoMode = false;
    // The flag tells whether a preview may be showing, so it is read before it is cleared below.
    if (state_.straight)
        showPreview(false);
    state_.penDown = false;
    state_.straight = false;
    history_.clear();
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
    // 2.5 becomes 2 and 3.5 becomes 4.
    const float row = std::nearbyint(y);
    constexpr float low = std::numeric_limits<std::int16_t>::min();
    constexpr float high = std::numeric_limits<std::int16_t>::max();
    // A NaN would pass through the clamp and has no defined integer value, so it becomes row 0;
    // 40000 is held at 32767.
    state_.lastY = static_cast<std::int16_t>(std::isnan(row) ? 0.0f : std::clamp(row, low, high));
}

void MemoPen::showPreview(bool shown)
{
    if (shown) {
        view_.setLineLook(Line::penPreview, classicColour(state_.penColour), drawing_.penWidth());
        view_.setLineEnds(Line::penPreview, state_.start, {state_.lastX, float(state_.lastY)});
    }
    view_.setLineVisible(Line::penPreview, shown);
}

void MemoPen::penPressed(float x, float y, bool straight)
{
    if (!state_.memoMode)
        return;
    state_.penDown = true;
    state_.straight = straight;
    state_.drew = false;
    // All segments of a stroke share this number, so they are hidden or dropped together.
    ++state_.stroke;
    rememberPoint(x, y);
    // Taken after rounding, so a press and release on one spot compare equal in penReleased() and
    // draw nothing.
    state_.start = {state_.lastX, float(state_.lastY)};
    if (straight)
        showPreview(true);
}

void MemoPen::penMoved(float x, float y)
{
    // Once a stroke has begun it goes on, whatever memo mode says by now.
    if (!state_.penDown)
        return;
    if (state_.straight) {
        rememberPoint(x, y);
        view_.setLineEnds(Line::penPreview, state_.start, {state_.lastX, float(state_.lastY)});
        return;
    }
    // The segment ends at the y delivered, but the next starts on the rounded row: after a move to
    // 10.6 it starts at 11.
    drawing_.line({state_.lastX, float(state_.lastY)}, {x, y}, classicColour(state_.penColour), Ink::stroke,
                  state_.stroke);
    state_.drew = true;
    rememberPoint(x, y);
}

void MemoPen::penReleased()
{
    if (state_.penDown && state_.straight) {
        showPreview(false);
        const PointF end{state_.lastX, float(state_.lastY)};
        if (end != state_.start) {
            drawing_.line(state_.start, end, classicColour(state_.penColour), Ink::stroke, state_.stroke);
            state_.drew = true;
        }
    }
    // A press that drew nothing stays out of the history: it would make an empty undo step and
    // discard what can still be redone.
    if (state_.penDown && state_.drew)
        history_.strokeDone(state_.stroke);
    state_.penDown = false;
    state_.straight = false;
}

void MemoPen::penCancelled()
{
    if (!state_.penDown)
        return;
    if (state_.straight)
        showPreview(false);
    // The stroke has not reached the history yet, so there is no entry to remove.
    drawing_.dropStroke(state_.stroke);
    state_.penDown = false;
    state_.straight = false;
}

void MemoPen::clearInk()
{
    // A stroke in progress ends here, as a release would.
    penReleased();
    history_.clearInk();
}

} // namespace lesson
