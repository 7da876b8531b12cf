#pragma once

#include "lesson/base/view.h"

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
    friend bool operator==(const DrawnSegment &, const DrawnSegment &) = default;
};

using Drawn = std::variant<DrawnText, DrawnSegment>;

// The graph panel's persistent drawing, as the core keeps it: everything
// drawn since the last clear, in drawing order. It paints each piece through
// the view as it comes. What changes under earlier pieces (a stroke taken
// back, the trace hidden, a step back) is painted again whole, in order, so
// what lay under comes back exactly; a shell that must draw it again (a new
// scale, a new screen) draws what shows() from items().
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

    // The trace shown or hidden; hidden, it is still kept as the runs draw it.
    void showTraces(bool shown);
    bool tracesShown() const { return tracesShown_; }

    int traceCount() const;
    // Keeps the first `count` trace segments, drops the later ones.
    void keepTraces(int count);

    // A stroke shown again or taken back; or dropped for good.
    void showStroke(int stroke, bool shown);
    void dropStroke(int stroke);
    // The strokes that show now, oldest first.
    std::vector<int> shownStrokes() const;

    // Paints everything that shows again, on a cleared panel; also a
    // shell's, at a new scale, through the same view.
    void repaint() const;

private:
    LessonView &view_;
    std::vector<Drawn> items_;
    int penWidth_ = 1;
    bool tracesShown_ = true;
};

} // namespace lesson
