#pragma once

// The narrow interface between the lesson's logic and the window that shows it.
// The logic (everything under src/lesson) knows nothing of the
// toolkit: it writes and reads the window only through LessonView, and it waits
// only through EventPump. The Qt window implements both; the tests implement
// them with a recording fake and a scripted pump.

#include "lesson/base/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lesson {

// The movers' figures on the map, in the layout's order of their shapes.
enum class Figure { bsan = 0, asan = 1, bus = 2 };
inline constexpr int kFigureCount = 3;

// The movable line items: each mover's position guide pair, one line on the
// map and its continuation in the panel, and the time guide in the panel.
enum class Line {
    bsanMapGuide, bsanPanelGuide,
    asanMapGuide, asanPanelGuide,
    busMapGuide, busPanelGuide,
    timeGuide,
    penPreview, // a straight pen line while it is dragged, in front of the drawing
};
inline constexpr int kLineCount = 8;

// The minute display above the panel, and the value boxes in the panel: the
// time value under the time axis, the (first) mover's distance and, in runs
// with two movers, the second mover's distance.
enum class TextBox { minute, timeValue, distance, secondDistance };
inline constexpr int kTextBoxCount = 4;

// The check boxes along the bottom of the window.
enum class Check { trace, simulation, positionGuides, distanceValues, timeGuide, timeValue };
inline constexpr int kCheckCount = 6;

// Controls whose enabled state the logic switches.
// The pen buttons are in palette order: the thin row, then the bold row.
enum class Control {
    next,
    thinRed, thinGreen, thinBlue, thinEraser,
    boldRed, boldGreen, boldBlue, boldEraser,
    thinRowLabel, boldRowLabel,
};
inline constexpr int kControlCount = 11;

inline constexpr Control penButton(int index) { return Control(int(Control::thinRed) + index); }

// Cues that show a teacher's choice from the back row, covering nothing on
// the graph; and the notice, in front of everything, that no more runs can
// nest (its button ends them all).
enum class Cue { traceHidden, runLimit };
inline constexpr int kCueCount = 2;

// Number of grid line items made from the template line9[0] at start-up.
inline constexpr int kGridLineCount = 14;

class LessonView {
public:
    virtual ~LessonView() = default;

    // Map figures (window pixels). Only the top ever changes.
    virtual void setFigureTop(Figure figure, float top) = 0;
    virtual void setFigureVisible(Figure figure, bool visible) = 0;

    // Guide lines: window pixels for index 0 of a pair, panel pixels otherwise.
    virtual void setLineEnds(Line line, PointF from, PointF to) = 0;
    virtual void setLineVisible(Line line, bool visible) = 0;
    // A line's colour and width (only the pen's preview changes them).
    virtual void setLineLook(Line line, Rgb colour, int width) = 0;

    // The grid, line9[1] to line9[14] in the panel. addGridLine makes a hidden
    // copy of the template line9[0] (its colour, width and style).
    virtual void addGridLine(int index) = 0;
    virtual void setGridLineEnds(int index, PointF from, PointF to) = 0;
    virtual void setGridLineWidth(int index, int width) = 0;
    virtual void setGridLineVisible(int index, bool visible) = 0;

    // Text boxes; the value boxes stand in the panel, in panel pixels.
    virtual void setText(TextBox box, std::string_view utf8) = 0;
    virtual void setTextTop(TextBox box, float top) = 0;
    virtual void setTextLeft(TextBox box, float left) = 0;
    // The face of a text box: `back`, or with nullopt its own colour as laid
    // out. The pause shows this way on the minute box, moving nothing.
    virtual void setTextBack(TextBox box, std::optional<Rgb> back) = 0;

    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setCueVisible(Cue cue, bool visible) = 0;

    // A mover's name at the head of its trace, in front of the panel's
    // drawing: its top left in panel pixels.
    virtual void setHeadLabel(Figure mover, PointF topLeft, bool visible) = 0;

    virtual bool isChecked(Check check) const = 0;
    virtual void setChecked(Check check, bool checked) = 0;

    // The current text of the speed box.
    virtual std::string speedText() const = 0;

    // The graph panel's persistent drawing (panel pixels).
    virtual void clearPanel() = 0;
    // Prints text with the top of its line at `at.y`, in the panel's face at
    // `points` (1 pt = 4/3 px), in the foreground colour. `at.x` is where the
    // text starts, or with `centred` the middle of its width.
    virtual void printOnPanel(PointF at, double points, std::string_view utf8,
                              bool centred = false) = 0;
    // A segment at the panel's pen width, in `colour` or else the foreground.
    virtual void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) = 0;
    virtual void setPanelPenWidth(int width) = 0;
    // A shell that can paint a part of the panel's drawing again says so:
    // what changes under earlier pieces is then painted again only where it
    // changed. beginPanelRepair clears `area` and holds every piece drawn
    // after it to that area, until endPanelRepair.
    virtual bool repairsPanelAreas() const { return false; }
    virtual void beginPanelRepair(RectF area) { static_cast<void>(area); }
    virtual void endPanelRepair() {}

    // Takes the window off the screen at once; the program is ending.
    virtual void closeWindow() = 0;
};

// How the logic waits. Both waits of a run pump the window's pending events,
// so the handler of any control runs inside a wait.
class EventPump {
public:
    virtual ~EventPump() = default;

    // A millisecond count that grows steadily and wraps modulo 2^32.
    virtual std::uint32_t tickCount() = 0;

    // Dispatches the pending events. When none is pending, sleeps until one
    // arrives or `sleepLimitMs` has passed, whichever comes first: 0 never
    // sleeps, a negative limit sleeps until the next event.
    virtual void pumpEvents(int sleepLimitMs) = 0;
};

} // namespace lesson
