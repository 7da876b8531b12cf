#include "lesson/base/panel_drawing.h"

namespace lesson {

void PanelDrawing::clear()
{
    items_.clear();
    view_.clearPanel();
}

void PanelDrawing::print(PointF at, double points, std::string_view utf8, bool centred)
{
    // Painted before it is kept: a shell that draws everything again while
    // painting it sees only what came before.
    view_.printOnPanel(at, points, utf8, centred);
    items_.push_back(DrawnText{at, points, std::string(utf8), centred});
}

void PanelDrawing::line(PointF from, PointF to, std::optional<Rgb> colour, Ink ink)
{
    view_.drawPanelLine(from, to, colour);
    items_.push_back(DrawnSegment{from, to, penWidth_, colour, ink});
}

void PanelDrawing::setPenWidth(int width)
{
    penWidth_ = width;
    view_.setPanelPenWidth(width);
}

} // namespace lesson
