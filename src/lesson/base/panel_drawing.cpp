#include "lesson/base/panel_drawing.h"

#include <algorithm>

namespace lesson {

namespace {

const DrawnSegment *segmentOf(const Drawn &item) { return std::get_if<DrawnSegment>(&item); }

} // namespace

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

void PanelDrawing::line(PointF from, PointF to, std::optional<Rgb> colour, Ink ink, int stroke)
{
    const DrawnSegment segment{from, to, penWidth_, colour, ink, stroke};
    if (shows(segment))
        view_.drawPanelLine(from, to, colour);
    items_.push_back(segment);
}

void PanelDrawing::setPenWidth(int width)
{
    penWidth_ = width;
    view_.setPanelPenWidth(width);
}

bool PanelDrawing::shows(const Drawn &item) const
{
    const DrawnSegment *segment = segmentOf(item);
    if (!segment)
        return true;
    return !segment->taken && (segment->ink != Ink::trace || tracesShown_);
}

void PanelDrawing::showTraces(bool shown)
{
    if (tracesShown_ == shown)
        return;
    tracesShown_ = shown;
    repaint();
}

int PanelDrawing::traceCount() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](const Drawn &item) {
        const DrawnSegment *segment = segmentOf(item);
        return segment && segment->ink == Ink::trace;
    }));
}

void PanelDrawing::keepTraces(int count)
{
    int seen = 0;
    const auto later = std::remove_if(items_.begin(), items_.end(), [&seen, count](const Drawn &item) {
        const DrawnSegment *segment = segmentOf(item);
        return segment && segment->ink == Ink::trace && ++seen > count;
    });
    if (later == items_.end())
        return;
    items_.erase(later, items_.end());
    repaint();
}

void PanelDrawing::showStroke(int stroke, bool shown)
{
    bool changed = false;
    for (Drawn &item : items_) {
        auto *segment = std::get_if<DrawnSegment>(&item);
        if (segment && segment->ink == Ink::stroke && segment->stroke == stroke && segment->taken == shown) {
            segment->taken = !shown;
            changed = true;
        }
    }
    if (changed)
        repaint();
}

void PanelDrawing::dropStroke(int stroke)
{
    const auto ofStroke = [stroke](const Drawn &item) {
        const DrawnSegment *segment = segmentOf(item);
        return segment && segment->ink == Ink::stroke && segment->stroke == stroke;
    };
    // A stroke taken back showed nothing: then nothing is painted again.
    const bool showed = std::any_of(items_.begin(), items_.end(),
                                    [&](const Drawn &item) { return ofStroke(item) && shows(item); });
    const auto dropped = std::remove_if(items_.begin(), items_.end(), ofStroke);
    if (dropped == items_.end())
        return;
    items_.erase(dropped, items_.end());
    if (showed)
        repaint();
}

std::vector<int> PanelDrawing::shownStrokes() const
{
    std::vector<int> strokes;
    for (const Drawn &item : items_) {
        const DrawnSegment *segment = segmentOf(item);
        if (segment && segment->ink == Ink::stroke && !segment->taken &&
            std::find(strokes.begin(), strokes.end(), segment->stroke) == strokes.end())
            strokes.push_back(segment->stroke);
    }
    return strokes;
}

void PanelDrawing::repaint() const
{
    view_.clearPanel();
    for (const Drawn &item : items_) {
        if (!shows(item))
            continue;
        if (const auto *text = std::get_if<DrawnText>(&item)) {
            view_.printOnPanel(text->at, text->points, text->utf8, text->centred);
        } else {
            const DrawnSegment &segment = std::get<DrawnSegment>(item);
            view_.setPanelPenWidth(segment.width);
            view_.drawPanelLine(segment.from, segment.to, segment.colour);
        }
    }
    view_.setPanelPenWidth(penWidth_);
}

} // namespace lesson
