#include "lesson/scenario/line_equations.h"

#include "lesson/base/graph_scale.h"
#include "lesson/problem/meetings.h"
#include "lesson/problem/problem.h"
#include "lesson/scenario/motion.h"
#include "lesson/scenario/meeting_reveal.h"
#include "lesson/window/look.h"

#include <algorithm>
#include <cmath>

namespace lesson {

namespace {

// Right of the distance boxes, inside the panel.
constexpr float kLeftmost = 68;

// The piece the line's newest segment lies on: the one that ends at or
// after `minute`, so that at a bend the piece just drawn is meant.
const TripPiece *pieceAt(const Trip &trip, const Exact &minute)
{
    for (const TripPiece &piece : trip.pieces)
        if (piece.t1 >= minute)
            return &piece;
    return trip.pieces.empty() ? nullptr : &trip.pieces.back();
}

} // namespace

void LineEquations::place(Figure mover, PointF head, std::optional<RectF> name, int minute)
{
    ItemShown &shown = view_.scene()[HeadEquation{mover}];
    const int index = moverOf(mover);
    if (!shown_ || !name || !steps_ || index >= int(steps_->movers.size())) {
        shown.visible = false;
        return;
    }
    const Trip &trip = steps_->movers[std::size_t(index)].trip();
    const TripPiece *piece = pieceAt(trip, std::clamp(Exact(minute), trip.start, trip.end));
    if (!piece) {
        shown.visible = false;
        return;
    }
    shown.text = equationText(*piece);
    const float width =
        std::ceil(boxTextWidth(shown.text, float(look::pixelSize(EquationLook::kPoints))) + 2 * EquationLook::kPadding);
    const float height = EquationLook::kHeight;
    const auto nameX = float(name->x), nameY = float(name->y), nameW = float(name->w);
    // On the name's row, carrying on away from the head; where the panel
    // ends first, on the row beyond the name, away from the head too.
    const bool rightOfHead = nameX >= head.x;
    float x = rightOfHead ? nameX + nameW + 2 : nameX - 2 - width;
    float y = nameY;
    if (x < kLeftmost || x + width > float(graph::kPanelWidth)) {
        x = std::clamp(rightOfHead ? nameX : nameX + nameW - width, kLeftmost, float(graph::kPanelWidth) - width);
        const bool aboveHead = nameY < head.y;
        y = aboveHead ? nameY - height - 2 : nameY + float(name->h) + 2;
        if (y < 0 || y + height > float(graph::kPanelHeight))
            y = aboveHead ? nameY + float(name->h) + 2 : nameY - height - 2;
    }
    shown.at = {x, y};
    shown.to = {x + width, y + height};
    shown.visible = true;
}

} // namespace lesson
