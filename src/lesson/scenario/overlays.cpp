#include "lesson/scenario/overlays.h"

#include "lesson/base/number_text.h"

namespace lesson {

void StepOverlays::showMinute(int minute)
{
    view_.setText(TextBox::minute, numberText(minute));
}

void StepOverlays::placeFigure(const MoverControls &mover, const MoverPosition &at)
{
    view_.setFigureTop(mover.figure, at.top);
}

void StepOverlays::trace(PointF &previous, PointF current)
{
    if (checked(Check::trace))
        drawing_.line(previous, current, std::nullopt, Ink::trace);
    previous = current;
}

void StepOverlays::positionGuides(const MoverControls &mover, PointF current)
{
    if (!checked(Check::positionGuides))
        return;
    // The window-side line runs from the figure under the panel to x 408;
    // the panel-side one carries it on from the panel's edge to the point.
    const float mapY = graph::mapGuideY(current.y);
    view_.setLineEnds(mover.guideOnMap, {mover.figureLeft + 25, mapY}, {408, mapY});
    view_.setLineEnds(mover.guideInPanel, {0, current.y}, {current.x, current.y});
}

void StepOverlays::timeGuide(int minute, float top)
{
    if (!checked(Check::timeGuide))
        return;
    const float x = graph::x(minute);
    view_.setLineEnds(Line::timeGuide, {x, top}, {x, float(graph::kStationY)});
}

void StepOverlays::timeValue(int minute)
{
    if (!checked(Check::timeValue))
        return;
    view_.setText(TextBox::timeValue, numberText(minute));
    view_.setTextTop(TextBox::timeValue, 444);
    view_.setTextLeft(TextBox::timeValue, float(graph::x(minute) - 25));
}

void StepOverlays::distanceValue(TextBox box, int metres, float y)
{
    if (!checked(Check::distanceValues))
        return;
    view_.setText(box, numberText(metres));
    view_.setTextTop(box, y - 15);
    view_.setTextLeft(box, 0);
}

} // namespace lesson
