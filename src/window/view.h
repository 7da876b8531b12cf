#pragma once

// The narrow interface between the lesson's logic and the window that shows it.
// The logic (src/window/lesson, src/scenario, src/memo) knows nothing of the
// toolkit: it writes and reads the window only through LessonView, and it waits
// only through EventPump. The Qt window implements both; the tests implement
// them with a recording fake and a scripted pump.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lesson {

struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF &, const PointF &) = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// The movers' figures on the map, by their index in the shape array Shape1.
enum class Figure { bsan = 0, asan = 1, bus = 2 };
inline constexpr int kFigureCount = 3;

// The movable line items: the position guide pairs (index 0 on the window,
// index 1 in the panel) and the time guide in the panel.
enum class Line { line3_0, line3_1, line4_0, line4_1, line5_0, line5_1, line6 };
inline constexpr int kLineCount = 7;

// Text1 is the minute display; Text2 to Text4 are the value boxes in the panel.
enum class TextBox { text1, text2, text3, text4 };
inline constexpr int kTextBoxCount = 4;

enum class Check { sen, sim, iti, atai2, jikan, atai };
inline constexpr int kCheckCount = 6;

// Controls whose enabled state the logic switches.
enum class Control {
    tugihe,
    option1_0, option1_1, option1_2, option1_3, option1_4, option1_5, option1_6, option1_7,
    label4_1, label4_2,
};
inline constexpr int kControlCount = 11;

inline constexpr Control option1(int index) { return Control(int(Control::option1_0) + index); }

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

    // The grid, line9[1] to line9[14] in the panel. addGridLine makes a hidden
    // copy of the template line9[0] (its colour, width and style).
    virtual void addGridLine(int index) = 0;
    virtual void setGridLineEnds(int index, PointF from, PointF to) = 0;
    virtual void setGridLineWidth(int index, int width) = 0;
    virtual void setGridLineVisible(int index, bool visible) = 0;

    // Text boxes; positions of Text2 to Text4 are panel pixels.
    virtual void setText(TextBox box, std::string_view utf8) = 0;
    virtual void setTextTop(TextBox box, float top) = 0;
    virtual void setTextLeft(TextBox box, float left) = 0;

    virtual void setEnabled(Control control, bool enabled) = 0;

    // Check-box state: 0 unchecked, 1 checked.
    virtual int checkValue(Check check) const = 0;
    virtual void setCheckValue(Check check, int value) = 0;

    // The current text of the speed box Combo1.
    virtual std::string speedText() const = 0;

    // The graph panel's persistent drawing (panel pixels).
    virtual void clearPanel() = 0;
    // Prints text with the top left of its line at `topLeft`, in the panel's
    // face at `points` (1 pt = 4/3 px), in the foreground colour.
    virtual void printOnPanel(PointF topLeft, double points, std::string_view utf8) = 0;
    // A segment at the panel's pen width, in `colour` or else the foreground.
    virtual void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) = 0;
    virtual void setPanelPenWidth(int width) = 0;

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
