#pragma once

#include "lesson/base/panel_drawing.h"
#include "lesson/base/scene_keeper.h"

namespace lesson {

class MemoPen;
class StepClock;
class StepOverlays;

// The lesson's first screen: the graph's grid, made once, and the reset
// that every scenario starts with (「初期画面」): the axis labels on a wiped
// panel, the figures, guides and value boxes parked, the pen back to red
// and "次" disabled.
class InitialScreen {
public:
    // The units the axis labels print beside the numbers.
    static constexpr const char *kDistanceUnit = "(m)";
    static constexpr const char *kTimeUnit = "(分)";

    InitialScreen(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock, MemoPen &pen,
                  StepOverlays &overlays);

    // Start-up: the minute box, the grid, then the reset. Runs once, before
    // the window is first shown.
    void load();
    void reset();
    // Counts the resets: what was drawn before the last one is gone.
    int screen() const { return screen_; }

private:
    void makeGrid();
    void axisLabels();

    SceneKeeper &view_;
    PanelDrawing &drawing_;
    StepClock &clock_;
    MemoPen &pen_;
    StepOverlays &overlays_;
    int screen_ = 0;
};

} // namespace lesson
