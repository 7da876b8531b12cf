#pragma once

#include "lesson/base/panel_drawing.h"

#include <vector>

namespace lesson {

// What the teacher's pen did, to take back and do again: each stroke (a
// press, its moves and its release), and each clearing of all ink. Taking
// back hides a stroke in the drawing, so what lay under it shows again;
// the trace is never touched.
class InkHistory {
public:
    explicit InkHistory(PanelDrawing &drawing) : drawing_(drawing) {}

    // A stroke is done; what was taken back can no longer be done again.
    void strokeDone(int stroke);
    // Every stroke off the panel at once, to be taken back as one.
    void clearInk();
    bool undo();
    bool redo();
    // The reset: the drawing is wiped, and with it what could be undone.
    void clear();

private:
    struct Action {
        bool clearing;             // a clearing of all ink, else one stroke
        std::vector<int> strokes;
    };
    void apply(const Action &action, bool done);
    void forgetUndone();

    PanelDrawing &drawing_;
    std::vector<Action> done_;
    std::vector<Action> undone_;
};

} // namespace lesson
