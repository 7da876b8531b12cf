#pragma once

#include "lesson/base/panel_drawing.h"
#include "lesson/memo/ink_history.h"
#include "lesson/base/scene_keeper.h"

#include <array>
#include <cstdint>

namespace lesson {

// The classic 16-colour palette that the pen colours index.
Rgb classicColour(std::int16_t index);

struct PenChoice {
    std::int16_t colour; // classic palette index
    int width;           // pixels
};

// The eight pen buttons, in their index order: the lower row thin, the
// upper row bold, each red, green, blue and an eraser in the panel's yellow,
// the erasers wider than the pens of their row.
inline constexpr std::array<PenChoice, 8> kPenPalette{{
    {12, 3}, {10, 3}, {9, 3}, {14, 10},
    {12, 6}, {10, 6}, {9, 6}, {14, 20},
}};

// Memo mode, the pen palette and freehand drawing on the graph panel.
class MemoPen {
public:
    // The pen's own state, read by tests.
    struct State {
        bool memoMode = false;      // the pen palette is on
        std::int16_t penColour = 0; // index into the classic 16-colour palette
        bool penDown = false;       // a freehand stroke is in progress
        float lastX = 0;            // the stroke's last point, x as delivered
        // and y rounded, a half to the even neighbour: the pen keeps its
        // last row as a whole 16-bit pixel row, so a stroke's next segment
        // starts on that row.
        std::int16_t lastY = 0;
        int stroke = 0;             // the number of the stroke in progress, or the last one
        bool straight = false;      // the stroke is one straight line (Shift held at its press)
        PointF start;               // where a straight stroke began
        bool drew = false;          // the stroke in progress has drawn a segment
    };

    MemoPen(SceneKeeper &view, PanelDrawing &drawing);
    const State &state() const { return state_; }

    // The reset's share: red pen at width 3, memo mode off, pen up, the
    // palette disabled. The marked pen button stays marked.
    void reset();

    // "メモ": switches memo mode and with it the palette.
    void toggleMemo();
    // A pen button: sets the pen colour and the panel's pen width.
    void choosePen(int index);

    // Strokes, in panel pixels as the mouse delivered them, any button.
    // With `straight`, the stroke is one line from its press to where it is
    // released, previewed while it is dragged.
    void penPressed(float x, float y, bool straight = false);
    void penMoved(float x, float y);
    void penReleased();
    // The stroke in progress draws nothing after all (a gesture began).
    void penCancelled();

    // Ctrl+Z, Ctrl+Y and Delete.
    void undo() { history_.undo(); }
    void redo() { history_.redo(); }
    void clearInk();

private:
    void enablePalette(bool enabled);
    void rememberPoint(float x, float y);
    void showPreview(bool shown);

    SceneKeeper &view_;
    PanelDrawing &drawing_;
    State state_;
    InkHistory history_{drawing_};
};

} // namespace lesson
