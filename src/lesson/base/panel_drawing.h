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
// foreground.
struct DrawnSegment {
    PointF from, to;
    int width;
    std::optional<Rgb> colour;
    Ink ink;
    friend bool operator==(const DrawnSegment &, const DrawnSegment &) = default;
};

using Drawn = std::variant<DrawnText, DrawnSegment>;

// The graph panel's persistent drawing, as the core keeps it: everything
// drawn since the last clear, in drawing order. It paints each piece through
// the view as it comes; a shell that must draw it all again (a new scale, a
// new screen) draws it again from items().
class PanelDrawing {
public:
    explicit PanelDrawing(LessonView &view) : view_(view) {}

    void clear();
    void print(PointF at, double points, std::string_view utf8, bool centred = false);
    // A segment at the panel's pen width.
    void line(PointF from, PointF to, std::optional<Rgb> colour, Ink ink);

    // The one pen width of every line drawn into the drawing, traces and
    // strokes alike.
    void setPenWidth(int width);
    int penWidth() const { return penWidth_; }

    const std::vector<Drawn> &items() const { return items_; }

private:
    LessonView &view_;
    std::vector<Drawn> items_;
    int penWidth_ = 1;
};

} // namespace lesson
