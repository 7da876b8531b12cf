/*
 * Appends every piece to items_ and enters its position in one of three indexes: strokes by
 * number, traces, and the rest. Adding a piece paints it at once if it shows. Hiding, taking back
 * or dropping gathers the bounds of what changed, updates the flags or erases, and then repaints
 * that area through visitShown, which settles the painting order. As the indexes hold positions in
 * items_, an erasure must be followed by index() before they are read again.
 */
#include "lesson/base/panel_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lesson {

namespace {

const DrawnSegment *segmentOf(const Drawn &item) { return std::get_if<DrawnSegment>(&item); }

RectF unite(const RectF &a, const RectF &b)
{
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// Strict comparisons: boxes that only share an edge do not meet.
bool meets(const RectF &a, const RectF &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a piece may cover, with room for its round ends and for pixels
// rounded at any scale.
RectF boundsOf(const DrawnSegment &segment)
{
    // Half the width for the round ends plus 2 pixels of slack: a segment of width 1 reaches 2.5
    // pixels beyond its ends on every side.
    const double reach = segment.width / 2.0 + 2;
    const double left = std::min(segment.from.x, segment.to.x) - reach;
    const double top = std::min(segment.from.y, segment.to.y) - reach;
    return {left, top, std::abs(double(segment.to.x) - segment.from.x) + 2 * reach,
            std::abs(double(segment.to.y) - segment.from.y) + 2 * reach};
}

// A text's box, from its size alone: no glyph is wider than its size, nor
// a line taller than twice it.
RectF boundsOf(const DrawnText &text)
{
    // Points to pixels at 96 to the inch: 12 points make 16 pixels.
    const double px = text.points * 4 / 3;
    // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
    // skipped, so a three-byte kana counts once.
    const auto characters = std::count_if(text.utf8.begin(), text.utf8.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // One character's width more than the text, half of it on each side: three characters at 16
    // pixels give 64, starting 8 left of at.x when not centred.
    const double width = double(characters) * px + px;
    const double left = text.centred ? text.at.x - width / 2 : text.at.x - px / 2;
    return {left, text.at.y - px / 2, width, 2 * px};
}

RectF boundsOf(const Drawn &item)
{
    return std::visit([](const auto &piece) { return boundsOf(piece); }, item);
}

} // namespace

// The pen width and whether traces show outlast a clear; only the pieces and their indexes go.
void PanelDrawing::clear()
{
    items_.clear();
    strokes_.clear();
    traces_.clear();
    others_.clear();
    view_.clearPanel();
}

void PanelDrawing::print(PointF at, double points, std::string_view utf8, bool centred)
{
    // Painted before it is kept: a shell that draws everything again while
    // painting it sees only what came before.
    view_.printOnPanel(at, points, utf8, centred);
    items_.push_back(DrawnText{at, points, std::string(utf8), centred});
    indexItem(items_.size() - 1);
}

// The piece is kept even when it is not painted, so a trace drawn while traces are hidden appears
// once they are shown. Painting relies on the view's pen already being at penWidth_, which is why
// each repaint puts it back.
void PanelDrawing::line(PointF from, PointF to, std::optional<Rgb> colour, Ink ink, int stroke)
{
    DrawnSegment segment{from, to, penWidth_, colour, ink, stroke};
    segment.underTrace = ink == Ink::stroke && !tracesShown_;
    if (shows(segment))
        view_.drawPanelLine(from, to, colour);
    items_.push_back(segment);
    indexItem(items_.size() - 1);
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

// Works in two passes: first it finds the traces that must move behind a later stroke, then it
// walks the items in order and slips those in. With trace 0, trace 1, stroke 2 drawn under a
// hidden trace, and label 3, where only trace 0 meets the stroke, the order becomes 1, 2, 0, 3.
void PanelDrawing::visitShown(const std::function<void(const Drawn &)> &paint, std::optional<RectF> area) const
{
    const auto reaches = [&area](const Drawn &item) { return !area || meets(boundsOf(item), *area); };
    // Each trace segment under a stroke drawn while the trace was hidden is
    // painted once, after the last such stroke over it: (after, trace).
    std::vector<std::pair<std::size_t, std::size_t>> later;
    if (tracesShown_) {
        for (const auto &[number, stroke] : strokes_) {
            if (!stroke.underTrace || stroke.taken)
                continue;
            for (const std::size_t at : traces_) {
                // Positions in traces_ rise, so the traces from here on were drawn after the
                // stroke and already lie over it.
                if (at > stroke.last)
                    break;
                if (meets(boundsOf(items_[at]), stroke.bounds))
                    later.emplace_back(stroke.last, at);
            }
        }
        // The latest stroke over each trace segment alone, in drawing order.
        std::sort(later.begin(), later.end(), [](const auto &a, const auto &b) {
            // Grouped by trace with the latest stroke first, because unique keeps the first of
            // each group.
            return a.second != b.second ? a.second < b.second : a.first > b.first;
        });
        later.erase(std::unique(later.begin(), later.end(),
                                [](const auto &a, const auto &b) { return a.second == b.second; }),
                    later.end());
        // Back to the order of the strokes, so that one forward pass can merge the moved traces
        // in.
        std::sort(later.begin(), later.end());
    }
    std::vector<std::size_t> moved;
    for (const auto &[after, at] : later)
        moved.push_back(at);
    // later is ordered by stroke, so the trace positions need their own sort for the binary search
    // below.
    std::sort(moved.begin(), moved.end());
    auto next = later.begin();
    // Paints the moved traces whose stroke ends before `end`. The iterator `next` is shared
    // between calls, so each is handled once, and `end` must not fall from call to call.
    const auto paintMovedBefore = [&](std::size_t end) {
        for (; next != later.end() && next->first < end; ++next) {
            if (reaches(items_[next->second]))
                paint(items_[next->second]);
        }
    };
    const auto visit = [&](std::size_t i) {
        paintMovedBefore(i);
        const Drawn &item = items_[i];
        if (shows(item) && reaches(item) && !std::binary_search(moved.begin(), moved.end(), i))
            paint(item);
    };
    if (area) {
        // Only what may reach the area, found by the indexes, in order.
        std::vector<std::size_t> near = others_;
        near.insert(near.end(), traces_.begin(), traces_.end());
        for (const auto &[number, stroke] : strokes_) {
            if (stroke.taken || !meets(stroke.bounds, *area))
                continue;
            // The range may also hold a run's pieces drawn while the pen was down, so each item is
            // checked for this stroke's number.
            for (std::size_t i = stroke.first; i <= stroke.last; ++i) {
                const DrawnSegment *segment = segmentOf(items_[i]);
                if (segment && segment->ink == Ink::stroke && segment->stroke == number)
                    near.push_back(i);
            }
        }
        // Three lists were joined; sorting restores drawing order, which paintMovedBefore also
        // needs.
        std::sort(near.begin(), near.end());
        for (const std::size_t i : near)
            visit(i);
    } else {
        for (std::size_t i = 0; i < items_.size(); ++i)
            visit(i);
    }
    // Catches traces whose stroke holds the very last item: with trace 0 under stroke 1, nothing
    // later would have painted the trace.
    paintMovedBefore(items_.size());
}

void PanelDrawing::showTraces(bool shown)
{
    if (tracesShown_ == shown)
        return;
    // Set before the repaint, since visitShown reads it.
    tracesShown_ = shown;
    if (traces_.empty())
        return;
    RectF changed = boundsOf(items_[traces_.front()]);
    for (const std::size_t at : traces_)
        changed = unite(changed, boundsOf(items_[at]));
    repaint(changed);
}

void PanelDrawing::keepTraces(int count)
{
    const std::size_t kept = std::size_t(std::max(count, 0));
    // Also guards traces_[kept] below.
    if (kept >= traces_.size())
        return;
    // Measured before the erasure, while the positions are still good.
    RectF dropped = boundsOf(items_[traces_[kept]]);
    for (std::size_t k = kept; k < traces_.size(); ++k)
        dropped = unite(dropped, boundsOf(items_[traces_[k]]));
    std::size_t seen = 0;
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&seen, kept](const Drawn &item) {
                                    const DrawnSegment *segment = segmentOf(item);
                                    // Only traces are counted, as && stops earlier for other
                                    // pieces; with kept at 2 the third trace is the first to go.
                                    // The count is captured by reference, so copies of the
                                    // predicate share it.
                                    return segment && segment->ink == Ink::trace && ++seen > kept;
                                }),
                 items_.end());
    index();
    if (tracesShown_)
        repaint(dropped);
}

void PanelDrawing::showStrokes(const std::vector<int> &strokes, bool shown)
{
    std::optional<RectF> changed;
    for (const int stroke : strokes) {
        const auto place = strokes_.find(stroke);
        // Unknown strokes and those already in the wanted state are passed over, so a number given
        // twice does no harm.
        if (place == strokes_.end() || place->second.taken == !shown)
            continue;
        // The flag lives in the index and in each segment, and visitShown reads both, so they must
        // change together.
        place->second.taken = !shown;
        for (std::size_t i = place->second.first; i <= place->second.last; ++i) {
            auto *segment = std::get_if<DrawnSegment>(&items_[i]);
            if (segment && segment->ink == Ink::stroke && segment->stroke == stroke)
                segment->taken = !shown;
        }
        changed = changed ? unite(*changed, place->second.bounds) : place->second.bounds;
    }
    if (changed)
        repaint(*changed);
}

void PanelDrawing::dropStrokes(const std::vector<int> &strokes)
{
    std::vector<int> dropped;
    std::optional<RectF> showed; // a stroke taken back showed nothing: nothing to paint again for it
    for (const int stroke : strokes) {
        const auto place = strokes_.find(stroke);
        if (place == strokes_.end())
            continue;
        dropped.push_back(stroke);
        if (!place->second.taken)
            showed = showed ? unite(*showed, place->second.bounds) : place->second.bounds;
    }
    if (dropped.empty())
        return;
    std::sort(dropped.begin(), dropped.end());
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&dropped](const Drawn &item) {
                                    const DrawnSegment *segment = segmentOf(item);
                                    return segment && segment->ink == Ink::stroke &&
                                           std::binary_search(dropped.begin(), dropped.end(), segment->stroke);
                                }),
                 items_.end());
    // index() rebuilds taken and underTrace from the segments, so neither is lost when positions
    // shift.
    index();
    if (showed)
        repaint(*showed);
}

std::vector<int> PanelDrawing::shownStrokes() const
{
    std::vector<int> strokes;
    // The map runs by stroke number, so this is oldest first as long as later strokes get greater
    // numbers.
    for (const auto &[stroke, place] : strokes_) {
        if (!place.taken)
            strokes.push_back(stroke);
    }
    return strokes;
}

void PanelDrawing::paint(const Drawn &item) const
{
    if (const auto *text = std::get_if<DrawnText>(&item)) {
        view_.printOnPanel(text->at, text->points, text->utf8, text->centred);
    } else {
        const DrawnSegment &segment = std::get<DrawnSegment>(item);
        // Pieces keep the width they were drawn with, so painting leaves the view's pen changed;
        // both repaints restore it afterwards.
        view_.setPanelPenWidth(segment.width);
        view_.drawPanelLine(segment.from, segment.to, segment.colour);
    }
}

void PanelDrawing::repaint() const
{
    view_.clearPanel();
    visitShown([this](const Drawn &item) { paint(item); });
    view_.setPanelPenWidth(penWidth_);
}

void PanelDrawing::repaint(const RectF &area) const
{
    if (!view_.repairsPanelAreas()) {
        repaint();
        return;
    }
    view_.beginPanelRepair(area);
    visitShown([this](const Drawn &item) { paint(item); }, area);
    view_.setPanelPenWidth(penWidth_);
    view_.endPanelRepair();
}

void PanelDrawing::index()
{
    strokes_.clear();
    traces_.clear();
    others_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        indexItem(i);
}

// Positions must arrive in rising order: it keeps traces_ sorted and makes the newest segment its
// stroke's last.
void PanelDrawing::indexItem(std::size_t at)
{
    const DrawnSegment *segment = segmentOf(items_[at]);
    if (!segment || segment->ink == Ink::label) {
        others_.push_back(at);
    } else if (segment->ink == Ink::trace) {
        traces_.push_back(at);
    } else if (segment->ink == Ink::stroke) {
        const RectF bounds = boundsOf(*segment);
        const auto [place, fresh] = strokes_.try_emplace(segment->stroke);
        if (fresh)
            place->second = {at, at, bounds, segment->taken, segment->underTrace};
        else
            place->second = {place->second.first, at, unite(place->second.bounds, bounds), place->second.taken,
                             place->second.underTrace || segment->underTrace};
    }
}

} // namespace lesson
