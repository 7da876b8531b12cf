#include "lesson/scenario/overlays.h"

#include "lesson/base/number_text.h"
#include "lesson/base/panel_box.h"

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
    // The window-side line runs from the figure to under the panel; the
    // panel-side one carries it on from the panel's edge to the point.
    const float mapY = graph::mapGuideY(current.y);
    const MapGuideSpan span = mapGuides_[std::size_t(mover.figure)];
    place(Check::positionGuides, mover.guideOnMap,
          [&](ItemShown &line) { setEnds(line, {span.fromX, mapY}, {span.toX, mapY}); });
    place(Check::positionGuides, mover.guideInPanel,
          [&](ItemShown &line) { setEnds(line, {0, current.y}, {current.x, current.y}); });
}

void StepOverlays::timeGuide(int minute, float top)
{
    const float x = scale_.x(minute);
    place(Check::timeGuide, Line::timeGuide,
          [&](ItemShown &line) { setEnds(line, {x, top}, {x, float(graph::kStationY)}); });
}

void StepOverlays::timeValue(int minute)
{
    place(Check::timeValue, TextBox::timeValue, [&](ItemShown &box) {
        box.text = numberText(minute);
        box.at = {scale_.x(minute) - kTimeValueBeforeGuide, kTimeValueTop};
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

using Box = PanelBox;

// Whether a line's newest segments pass through the box.
bool crossedBy(const Box &box, const LineTip &tip)
{
    for (int i = 0; i + 1 < tip.count; ++i)
        if (box.crossedBy(tip.points[std::size_t(i + 1)], tip.points[std::size_t(i)]))
            return true;
    return tip.count == 1 && box.crossedBy(tip.head(), tip.head());
}

// The value boxes' places: the distance boxes along the left edge, the
// time value under the time axis beside the time guide.
constexpr float kDistanceBoxesRight = 66;

// The places a name may take beside its head, in the order preferred: above
// and right of it, clear of the line's newest segment, which comes from the
// left on every line but the bus's climbs; then below right, above left,
// below left.
constexpr int kPlaceCount = 4;
Box placeBox(PointF head, float width, int place)
{
    const float h = kHeadLabelHeight, gap = kHeadLabelGap;
    const bool right = place < 2, above = place % 2 == 0;
    return {right ? head.x + gap : head.x - gap - width, above ? head.y - gap - h : head.y + gap, width, h};
}

// What a name's place costs. A place off the panel, on a value box, on
// another name or on the name's own newest segments is refused; on another
// line's newest segments it is poor; leaving the place it stood at is a
// cost too, so that a name moves only when it must.
constexpr float kRefused = 1000;
constexpr float kOnAnotherLine = 4;
constexpr float kMoved = 2;
constexpr float kLessPreferred = 0.1f;

struct NameToPlace {
    std::size_t mover;
    float width;
    int lastPlace;
};

float placeCost(const NameToPlace &name, int place, const Box &box, const LineTips &tips, const Box &timeValue)
{
    const bool inside = box.x >= kDistanceBoxesRight && box.y >= 0 && box.x + box.w <= graph::kPanelWidth &&
                        box.y + box.h <= graph::kPanelHeight;
    const Box clearance = box.grown(kHeadLabelClearance);
    if (!inside || box.meets(timeValue) || crossedBy(clearance, tips[name.mover]))
        return kRefused;
    float cost = kLessPreferred * float(place);
    for (std::size_t other = 0; other < tips.size(); ++other)
        if (other != name.mover && crossedBy(clearance, tips[other]))
            cost += kOnAnotherLine;
    if (name.lastPlace >= 0 && place != name.lastPlace)
        cost += kMoved;
    return cost;
}

// The names' places together, all the ways they can stand, the cheapest
// kept: so one name makes way for another only when that costs less.
std::vector<int> placeNames(const std::vector<NameToPlace> &names, const LineTips &tips, float timeGuideX)
{
    const float gap = kHeadLabelGap;
    const Box timeValue{timeGuideX - kTimeValueBeforeGuide - gap, kTimeValueTop, 41 + 2 * gap, 28};
    std::vector<int> places(names.size(), 0), best = places;
    std::vector<Box> boxes(names.size());
    float bestCost = -1;
    const auto tryFrom = [&](auto &self, std::size_t i, float cost) -> void {
        if (bestCost >= 0 && cost >= bestCost)
            return;
        if (i == names.size()) {
            bestCost = cost;
            best = places;
            return;
        }
        for (int place = 0; place < kPlaceCount; ++place) {
            const NameToPlace &name = names[i];
            boxes[i] = placeBox(tips[name.mover].head(), name.width, place);
            float own = placeCost(name, place, boxes[i], tips, timeValue);
            for (std::size_t j = 0; j < i; ++j)
                if (boxes[i].meets(boxes[j]))
                    own = kRefused;
            places[i] = place;
            self(self, i + 1, cost + own);
        }
    };
    tryFrom(tryFrom, 0, 0);
    return best;
}

} // namespace

void StepOverlays::showHeads(const LineTips &tips, int minute)
{
    tips_ = tips;
    minute_ = minute;
    const bool shown = namesShown_ && drawing_.tracesShown();
    if (!shown && std::none_of(labelShown_.begin(), labelShown_.end(), [](bool b) { return b; }))
        return;
    std::vector<NameToPlace> names;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        if (shown && tips[i].count > 0)
            names.push_back({i, nameWidths_[i], lastPlace_[i]});
    }
    const std::vector<int> places = placeNames(names, tips, scale_.x(minute));
    std::array<bool, kFigureCount> show{};
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::size_t i = names[n].mover;
        const Box box = placeBox(tips[i].head(), names[n].width, places[n]);
        view_.setHeadLabel(Figure(i), {box.x, box.y}, true);
        equations_.place(Figure(i), tips[i].head(), RectF{box.x, box.y, box.w, box.h}, minute);
        lastPlace_[i] = places[n];
        show[i] = true;
    }
    for (std::size_t i = 0; i < show.size(); ++i) {
        if (!show[i])
            equations_.place(Figure(i), {}, std::nullopt, minute);
        if (!show[i] && labelShown_[i])
            view_.setHeadLabel(Figure(i), {}, false);
        if (!show[i])
            lastPlace_[i] = -1;
        labelShown_[i] = show[i];
    }
}


void StepOverlays::setNamesShown(bool shown)
{
    namesShown_ = shown;
    refreshHeads();
}

void StepOverlays::setProblem(graph::Scale scale, const std::array<std::string, kFigureCount> &names)
{
    scale_ = scale;
    for (std::size_t i = 0; i < names.size(); ++i) {
        nameWidths_[i] = headLabelWidth(names[i]);
        view_.setHeadLabelText(Figure(i), names[i], int(nameWidths_[i]));
    }
}

void StepOverlays::reset()
{
    meetings_.reset();
    showHeads({}, 0);
    placed_ = view_.scene();
}

} // namespace lesson
