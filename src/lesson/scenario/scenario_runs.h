#pragma once

#include "lesson/base/panel_drawing.h"
#include "lesson/base/scenario.h"
#include "lesson/base/view.h"
#include "lesson/scenario/initial_screen.h"
#include "lesson/scenario/motion.h"
#include "lesson/scenario/overlays.h"
#include "lesson/scenario/step_clock.h"

namespace lesson {

// The ten scenarios. Each runs its whole animation inside its button's
// click, one step per minute with a wait between; a scenario clicked inside
// a wait runs nested inside the interrupted one, sharing the clock `minute`
// but with previous points of its own.
class ScenarioRuns {
public:
    // How deep runs may nest inside each other's waits. Each level costs the
    // stack a nested event dispatch; a scenario click past this is ignored.
    static constexpr int kMaxDepth = 200;

    ScenarioRuns(LessonView &view, PanelDrawing &drawing, StepClock &clock, InitialScreen &initialScreen);

    void run(Scenario scenario);
    int depth() const { return depth_; }

private:
    enum class Pace { automatic, manual };

    void asanRun(Pace pace);
    void bsanRun(Pace pace);
    void asanBsanRun(Pace pace);
    void busRun(Pace pace);
    void asanBusRun(Pace pace);

    // Places a mover's figure and brings its trace and guide pair up to date.
    void moveMover(const MoverControls &mover, const MoverPosition &at, PointF &previous);
    // The steps of a mover alone, from `firstMinute`, where its trace starts.
    void soloLoop(const MoverControls &mover, MoverPosition (*law)(int), int firstMinute,
                  int lastMinute, Pace pace);
    // The steps of A-san with a second mover, which `secondMover(m, guideTop)`
    // moves after A-san, lowering the time guide's top to its point.
    template <class SecondMover>
    void asanWithLoop(Pace pace, SecondMover secondMover);

    // The test before every step, made against `minute` as it stands now:
    // a run nested inside a wait may have moved it.
    bool stepping(int lastMinute) const { return !clock_.ended() && clock_.minute() <= lastMinute; }
    void wait(Pace pace, int lastMinute);

    StepClock &clock_;
    InitialScreen &initialScreen_;
    StepOverlays overlays_;
    int depth_ = 0;
};

} // namespace lesson
