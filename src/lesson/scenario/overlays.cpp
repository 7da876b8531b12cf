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

namespace {

// What an overlay places of an item: a line's ends, a box's text and place.
void takePlace(ItemShown &item, const ItemShown &placed)
{
    item.at = placed.at;
    item.to = placed.to;
    item.text = placed.text;
}

void setEnds(ItemShown &line, PointF from, PointF to)
{
    line.at = from;
    line.to = to;
}

// Each overlay's items, by its check box.
struct OverlayItems {
    Check check;
    std::array<int, 6> items;
    int count;
};
constexpr std::array kOverlays = {
    OverlayItems{Check::positionGuides,
                 {sceneItem(Line::bsanMapGuide), sceneItem(Line::bsanPanelGuide), sceneItem(Line::asanMapGuide),
                  sceneItem(Line::asanPanelGuide), sceneItem(Line::busMapGuide), sceneItem(Line::busPanelGuide)},
                 6},
    OverlayItems{Check::timeGuide, {sceneItem(Line::timeGuide)}, 1},
    OverlayItems{Check::timeValue, {sceneItem(TextBox::timeValue)}, 1},
    OverlayItems{Check::distanceValues, {sceneItem(TextBox::distance), sceneItem(TextBox::secondDistance)}, 2},
};

} // namespace

template <class Part, class Place>
void StepOverlays::place(Check check, Part part, Place &&place)
{
    place(placed_[part]);
    if (checked(check))
        takePlace(view_.scene()[part], placed_[part]);
}

void StepOverlays::positionGuides(const MoverControls &mover, PointF current)
{
    // The window-side line runs from the figure under the panel to x 408;
    // the panel-side one carries it on from the panel's edge to the point.
    const float mapY = graph::mapGuideY(current.y);
    place(Check::positionGuides, mover.guideOnMap,
          [&](ItemShown &line) { setEnds(line, {mover.figureLeft + 25, mapY}, {408, mapY}); });
    place(Check::positionGuides, mover.guideInPanel,
          [&](ItemShown &line) { setEnds(line, {0, current.y}, {current.x, current.y}); });
}

void StepOverlays::timeGuide(int minute, float top)
{
    const float x = graph::x(minute);
    place(Check::timeGuide, Line::timeGuide,
          [&](ItemShown &line) { setEnds(line, {x, top}, {x, float(graph::kStationY)}); });
}

void StepOverlays::timeValue(int minute)
{
    place(Check::timeValue, TextBox::timeValue, [&](ItemShown &box) {
        box.text = numberText(minute);
        box.at = {float(graph::x(minute) - kTimeValueBeforeGuide), kTimeValueTop};
    });
}

void StepOverlays::distanceValue(TextBox box, int metres, float y)
{
    place(Check::distanceValues, box, [&](ItemShown &shown) {
        shown.text = numberText(metres);
        shown.at = {0, y - 15};
    });
}

void StepOverlays::showAgain(const Scene &placed)
{
    placed_ = placed;
    for (const OverlayItems &overlay : kOverlays) {
        if (!checked(overlay.check))
            continue;
        for (int k = 0; k < overlay.count; ++k) {
            const auto i = std::size_t(overlay.items[std::size_t(k)]);
            takePlace(view_.scene().items[i], placed.items[i]);
        }
    }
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

void StepOverlays::reset()
{
    showHeads({}, 0);
    placed_ = view_.scene();
}

} // namespace lesson
