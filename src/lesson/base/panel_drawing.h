#pragma once

#include "lesson/base/view.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lesson {

// What made a piece of the panel's drawing: the axis labels, a run's trace,
// or the teacher's pen.
enum class Ink { label, trace, stroke };

// Text printed with the top of its line at `at.y`; `at.x` is where it
// starts, or with `centred` the middle of its width.
struct DrawnText {
    PointF at;
    double points;
    std::string utf8;
    bool centred;
    friend bool operator==(const DrawnText &, const DrawnText &) = default;
};

// A segment at the pen width it was drawn with; no colour is the panel's
// foreground. A pen's segments carry the number of their stroke.
struct DrawnSegment {
    PointF from, to;
    int width;
    std::optional<Rgb> colour;
    Ink ink;
    int stroke = 0;
    bool taken = false; // an undone stroke's: kept for a redo, not shown
    // A pen's segment drawn while the trace was hidden: it touched only what
    // showed, so the trace drawn before it lies over it once it shows again.
    bool underTrace = false;
    friend bool operator==(const DrawnSegment &, const DrawnSegment &) = default;
};

using Drawn = std::variant<DrawnText, DrawnSegment>;

// What the teacher is told where the drawing can grow no more: the lesson
// stops, and what is drawn stays on the screen.
inline constexpr const char *kOutOfMemoryNotice =
    "メモリーが足りなくなったため、授業を止めました。書いたものは、このまま見られます。"
    "続けるには、開き直してください（書いたものは消えます）。";

// The graph panel's persistent drawing, as the core keeps it: everything
// drawn since the last clear, in drawing order. It paints each piece through
// the view as it comes. What changes under earlier pieces (a stroke taken
// back, the trace hidden, a step back) is painted again in order, so what
// lay under comes back exactly: only where it changed, when the shell can
// paint a part of the panel again, else whole. A shell that must draw it all
// again (a new scale, a new screen) draws what visitShown() gives it.
//
// Each stroke's place in the drawing is indexed, so that taking back, doing
// again or clearing strokes costs what those strokes hold, not the whole
// drawing over and over.
class PanelDrawing {
public:
    explicit PanelDrawing(LessonView &view) : view_(view) {}

    void clear();
    void print(PointF at, double points, std::string_view utf8, bool centred = false);
    // A segment at the panel's pen width.
    void line(PointF from, PointF to, std::optional<Rgb> colour, Ink ink, int stroke = 0);

    // The one pen width of every line drawn into the drawing, traces and
    // strokes alike.
    void setPenWidth(int width);
    int penWidth() const { return penWidth_; }

    const std::vector<Drawn> &items() const { return items_; }
    bool shows(const Drawn &item) const;
    // What shows, in the order it is painted; with `area`, only what reaches
    // into it. The trace drawn before a stroke made while it was hidden
    // comes after that stroke instead.
    void visitShown(const std::function<void(const Drawn &)> &paint, std::optional<RectF> area = {}) const;

    // The trace shown or hidden; hidden, it is still kept as the runs draw it.
    void showTraces(bool shown);
    bool tracesShown() const { return tracesShown_; }

    int traceCount() const { return int(traces_.size()); }
    // Keeps the first `count` trace segments, drops the later ones.
    void keepTraces(int count);

    // Strokes shown again or taken back; or dropped for good.
    void showStrokes(const std::vector<int> &strokes, bool shown);
    void dropStrokes(const std::vector<int> &strokes);
    void dropStroke(int stroke) { dropStrokes({stroke}); }
    // The strokes that show now, oldest first.
    std::vector<int> shownStrokes() const;

    // Paints everything that shows again, on a cleared panel; also a
    // shell's, at a new scale, through the same view.
    void repaint() const;

private:
    // Where a stroke's segments lie in items_ (others may come between, as
    // a run draws while the pen is down), and what they cover.
    struct StrokePlace {
        std::size_t first = 0, last = 0;
        RectF bounds;
        bool taken = false;
        bool underTrace = false; // drawn while the trace was hidden
    };
    void paint(const Drawn &item) const;
    // Paints again what shows in `area`, or everything when the shell
    // cannot paint a part again.
    void repaint(const RectF &area) const;
    // The indexes, made again after pieces are removed.
    void index();
    void indexItem(std::size_t at);

    LessonView &view_;
    std::vector<Drawn> items_;
    std::map<int, StrokePlace> strokes_;
    std::vector<std::size_t> traces_; // where each trace segment lies in items_, in order
    std::vector<std::size_t> others_; // and each other piece (the axis labels)
    int penWidth_ = 1;
    bool tracesShown_ = true;
};

} // namespace lesson
