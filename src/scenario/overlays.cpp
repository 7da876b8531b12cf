/*
 * Draws one minute of a run through the view: the minute and the figures always, the traces, guide
 * lines and values only while their boxes are checked. An unchecked overlay is skipped, not
 * cleared, so what it showed last stays until something else changes it.
 */
#include "scenario/overlays.h"

#include "window/number_text.h"

namespace lesson {

void StepOverlays::showMinute(int minute)
{
    view_.setText(TextBox::text1, numberText(minute));
}

void StepOverlays::placeFigure(const MoverControls &mover, const MoverPosition &at)
{
    view_.setFigureTop(mover.figure, at.top);
}

void StepOverlays::trace(PointF &previous, PointF current)
{
    if (checked(Check::sen))
        view_.drawPanelLine(previous, current, std::nullopt);
    // Moves on even when nothing is drawn, so a trace switched on mid-run starts from the last
    // minute's point.
    previous = current;
}

void StepOverlays::positionGuides(const MoverControls &mover, PointF current)
{
    if (!checked(Check::iti))
        return;
    // The window-side line runs from the figure under the panel to x 408;
    // the panel-side one carries it on from the panel's edge to the point.
    const float mapY = current.y + 89;
    view_.setLineEnds(mover.guideOnMap, {mover.figureLeft + 25, mapY}, {408, mapY});
    view_.setLineEnds(mover.guideInPanel, {0, current.y}, {current.x, current.y});
}

void StepOverlays::timeGuide(int minute, float top)
{
    if (!checked(Check::jikan))
        return;
    const float x = graphX(minute);
    view_.setLineEnds(Line::line6, {x, top}, {x, 440});
}

void StepOverlays::timeValue(int minute)
{
    if (!checked(Check::atai))
        return;
    view_.setText(TextBox::text2, numberText(minute));
    view_.setTextTop(TextBox::text2, 444);
    // Minute 10 gives 115, which is 25 left of its graph x of 140.
    view_.setTextLeft(TextBox::text2, float(7 * minute + 45));
}

void StepOverlays::distanceValue(TextBox box, int metres, float y)
{
    if (!checked(Check::atai2))
        return;
    view_.setText(box, numberText(metres));
    view_.setTextTop(box, y - 15);
    view_.setTextLeft(box, 0);
}

} // namespace lesson
