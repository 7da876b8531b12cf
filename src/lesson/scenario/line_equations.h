#pragma once

#include "lesson/base/geometry.h"
#include "lesson/base/scene_keeper.h"

#include <optional>

namespace lesson {

struct ProblemSteps;

// Each line's 式 beside its name: the leg at the line's head, as the
// textbook writes it, with its 変域.
struct EquationLook {
    static constexpr double kPoints = 15.75; // the names' size
    static constexpr float kHeight = 24;     // the names' height
    static constexpr float kPadding = 4;
    static constexpr Rgb kBack = Rgb::hex(0xFFFFFF);
    static constexpr Rgb kFore = Rgb::hex(0x000000);
};

// The problem's mover that each figure's line shows.
constexpr int moverOf(Figure figure)
{
    switch (figure) {
    case Figure::asan: return 0;
    case Figure::bsan: return 1;
    case Figure::bus: return 2;
    }
    return 0;
}

class LineEquations {
public:
    explicit LineEquations(SceneKeeper &view) : view_(view) {}

    // The window's problem as its runs step it, whose trips the 式 are of.
    void useProblem(const ProblemSteps &steps) { steps_ = &steps; }
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }

    // The 式 of `mover`'s leg at `minute`, beside its name's box at the
    // line's head; or, with no box or the 式 off, none.
    void place(Figure mover, PointF head, std::optional<RectF> name, int minute);

private:
    SceneKeeper &view_;
    const ProblemSteps *steps_ = nullptr;
    bool shown_ = false;
};

} // namespace lesson
