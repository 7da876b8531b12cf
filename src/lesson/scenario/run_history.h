#pragma once

#include "lesson/base/scene_keeper.h"
#include "lesson/scenario/overlays.h"

#include <array>
#include <optional>
#include <vector>

namespace lesson {

// A run's own points, which its steps carry from minute to minute: each
// mover's previous point, where its trace goes on from, and its line's
// newest points, its head first.
struct RunPoints {
    std::array<PointF, kFigureCount> previous{};
    LineTips tips{};
};

// One minute of a run as its wait first showed it.
struct RunFrame {
    int minute = 0;
    Scene scene;
    int traces = 0; // trace segments in the drawing
    RunPoints points;
    int screen = 0; // which initial screen it was drawn on
    Scene placed;   // each overlay as placed, ticked or not
};

// Shows a minute of a run again, as `frame` held it, of what the run's steps
// move: the figures, the guides and the boxes' texts and places. ("次" is the
// wait's to show, the pen's preview and buttons the teacher's, the boxes'
// faces the pause's.)
void showAgain(const Scene &frame, Scene &now);

// The minutes a run has waited at, for stepping back. A run can step back
// to its first wait that the teacher saw, never before, and never across a
// reset: what the reset wiped cannot be shown again.
class RunHistory {
public:
    // An automatic run's first wait is its first minute; a manual run's is
    // the first at which it waited for "次".
    explicit RunHistory(bool automatic) : earliest_(automatic ? 0 : -1) {}

    void record(RunFrame frame);
    // The frame just recorded held for the teacher at a manual wait.
    void waitedForTeacher();
    bool canStepBack(int screen) const;
    // Drops the newest frame: the one before is to be shown again.
    void stepBack();
    const RunFrame &current() const { return frames_.back(); }

private:
    std::vector<RunFrame> frames_;
    int earliest_;
};

} // namespace lesson
