#include "lesson/scenario/overlays.h"

#include "lesson/base/number_text.h"

#include <algorithm>
#include <vector>

namespace lesson {

namespace {

// The time value under the time axis, this far left of the time guide.
constexpr float kTimeValueTop = 444;
constexpr int kTimeValueBeforeGuide = 25;

} // namespace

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
    view_.setTextTop(TextBox::timeValue, kTimeValueTop);
    view_.setTextLeft(TextBox::timeValue, float(graph::x(minute) - kTimeValueBeforeGuide));
}

void StepOverlays::distanceValue(TextBox box, int metres, float y)
{
    if (!checked(Check::distanceValues))
        return;
    view_.setText(box, numberText(metres));
    view_.setTextTop(box, y - 15);
    view_.setTextLeft(box, 0);
}

namespace {

struct Box {
    float x, y, w, h;
    bool meets(const Box &other) const
    {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
};

// The value boxes' places: the distance boxes along the left edge, the
// time value under the time axis beside the time guide.
constexpr float kDistanceBoxesRight = 66;

// Where a name stands beside its head: above and right of it, clear of the
// line's newest segment, which comes from the left; else below, or left,
// wherever it covers no value box and no name placed before it.
PointF placeLabel(PointF head, float width, int minute, const std::vector<Box> &placed)
{
    const float h = kHeadLabelHeight, gap = kHeadLabelGap;
    const Box timeValue{float(graph::x(minute)) - kTimeValueBeforeGuide - gap, kTimeValueTop, 41 + 2 * gap, 28};
    const std::array<PointF, 4> candidates{{
        {head.x + gap, head.y - gap - h},
        {head.x + gap, head.y + gap},
        {head.x - gap - width, head.y - gap - h},
        {head.x - gap - width, head.y + gap},
    }};
    for (const PointF at : candidates) {
        const Box box{at.x, at.y, width, h};
        const bool inside = at.x >= kDistanceBoxesRight && at.y >= 0 && at.x + width <= graph::kPanelWidth &&
                            at.y + h <= graph::kPanelHeight;
        const bool clear = !box.meets(timeValue) &&
                           std::none_of(placed.begin(), placed.end(), [&](const Box &b) { return box.meets(b); });
        if (inside && clear)
            return at;
    }
    return candidates[0];
}

} // namespace

void StepOverlays::showHeads(const std::array<std::optional<PointF>, kFigureCount> &heads, int minute)
{
    heads_ = heads;
    minute_ = minute;
    const bool shown = namesShown_ && drawing_.tracesShown();
    if (!shown && std::none_of(labelShown_.begin(), labelShown_.end(), [](bool b) { return b; }))
        return;
    // A-san first, as the runs move the movers; each name keeps clear of
    // those placed before it.
    std::vector<Box> placed;
    for (Figure mover : {Figure::asan, Figure::bsan, Figure::bus}) {
        const std::size_t i = std::size_t(mover);
        const bool show = shown && heads[i].has_value();
        if (show) {
            const float width = kHeadLabels[i].width;
            const PointF at = placeLabel(*heads[i], width, minute, placed);
            placed.push_back({at.x, at.y, width, kHeadLabelHeight});
            view_.setHeadLabel(mover, at, true);
        } else if (labelShown_[i]) {
            view_.setHeadLabel(mover, {}, false);
        }
        labelShown_[i] = show;
    }
}

void StepOverlays::setNamesShown(bool shown)
{
    namesShown_ = shown;
    refreshHeads();
}

void StepOverlays::clearHeads()
{
    showHeads({}, 0);
}

} // namespace lesson
