#pragma once

#include "lesson/base/panel_drawing.h"
#include "lesson/base/scene_keeper.h"
#include "lesson/problem/problem.h"
#include "lesson/scenario/motion.h"

#include <array>

namespace lesson {

class MemoPen;
class StepClock;
class StepOverlays;

// The lesson's first screen: the problem's texts and the graph's grid,
// made for each problem the window runs, and the reset
// that every scenario starts with (「初期画面」): the axis labels on a wiped
// panel, the figures, guides and value boxes parked, the pen back to red
// and "次" disabled.
class InitialScreen {
public:
    // The units the axis labels print beside the numbers.
    static constexpr const char *kDistanceUnit = "(m)";
    static constexpr const char *kTimeUnit = "(分)";

    // `problem` and `steps`: the window's problem, which changes only
    // while no run is in progress.
    // The grid's steps along the axes, as the problem's lengths give them.
    struct GridSteps {
        int minutes = 10;
        int metres = 1000;
    };

    InitialScreen(SceneKeeper &view, PanelDrawing &drawing, StepClock &clock, MemoPen &pen,
                  StepOverlays &overlays, const Problem &problem, const ProblemSteps &steps);

    // Start-up: the minute box, the problem, then the reset. Runs once,
    // before the window is first shown.
    void load();
    // The problem's texts on the window, its lines' names and its grid; the
    // reset shows the rest.
    void showProblem();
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
    const Problem &problem_;
    const ProblemSteps &steps_;
    // The captions' places, and a grid line's width, as laid out.
    std::array<PointF, kCaptionCount> captionsLaidOut_{};
    int gridLineWidth_ = 0;
    GridSteps grid_; // the problem's, worked out with its texts
    int screen_ = 0;
};

} // namespace lesson
