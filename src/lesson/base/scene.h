#pragma once

// What the window shows, as one value the lesson keeps: every item the
// logic moves, shows, fills or switches, by the one shape all items share.
// The panel's persistent drawing is not in it: that is a list of its own
// (PanelDrawing), drawn as it grows.

#include "lesson/base/geometry.h"
#include "lesson/base/scenario.h"

#include <array>
#include <optional>
#include <string>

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

// Number of grid line items made from the template line9[0] at start-up:
// as many as a grid of the shortest step can need, 10 along the time axis
// and 7 up the road.
inline constexpr int kGridLineCount = 17;

// Texts the window's problem gives it: the minute box's caption, the names
// of the road's ends, each mover's name tag down the side of the road (one
// character a row), and the ten scenario buttons' captions, in the order
// of the scenarios.
enum class Caption {
    clock, topEnd, bottomEnd,
    bsanTag1, bsanTag2, bsanTag3,
    asanTag1, asanTag2, asanTag3,
    busTag1, busTag2, busTag3,
    firstButton,
};
inline constexpr int kTagRows = 3;
inline constexpr int kCaptionCount = int(Caption::firstButton) + kScenarioCount;

constexpr Caption buttonCaption(Scenario scenario) { return Caption(int(Caption::firstButton) + int(scenario)); }

constexpr Caption tagCaption(Figure mover, int row)
{
    return Caption(int(Caption::bsanTag1) + kTagRows * int(mover) + row);
}

// A line's name at its head, by its mover.
struct HeadLabel {
    Figure mover;
};
// A grid line, line9[1] to line9[14]: copies of the template line9[0].
struct GridLine {
    int index;
};
// A meeting of the lines revealed: its mark on the graph and its readout,
// the meetings in time order.
inline constexpr int kMeetingSlots = 6;
struct MeetingMark {
    int index;
};
struct MeetingReadout {
    int index;
};
// A line's 式 beside its name, by its mover.
struct HeadEquation {
    Figure mover;
};

// What each kind of item is, for a shell to show it by.
enum class ItemRole {
    figure, line, gridLine, textBox, control, cue, headLabel, checkBox, caption,
    meetingMark, meetingReadout, headEquation,
};

// The items of the scene, role by role, each role's in the order of its
// enumeration.
struct ItemRange {
    ItemRole role;
    int first;
    int count;
};
inline constexpr std::array<ItemRange, 12> kItemRanges = [] {
    std::array<ItemRange, 12> ranges{{
        {ItemRole::figure, 0, kFigureCount},
        {ItemRole::line, 0, kLineCount},
        {ItemRole::gridLine, 0, kGridLineCount},
        {ItemRole::textBox, 0, kTextBoxCount},
        {ItemRole::control, 0, kControlCount},
        {ItemRole::cue, 0, kCueCount},
        {ItemRole::headLabel, 0, kFigureCount},
        {ItemRole::checkBox, 0, kCheckCount},
        {ItemRole::caption, 0, kCaptionCount},
        {ItemRole::meetingMark, 0, kMeetingSlots},
        {ItemRole::meetingReadout, 0, kMeetingSlots},
        {ItemRole::headEquation, 0, kFigureCount},
    }};
    for (std::size_t i = 1; i < ranges.size(); ++i)
        ranges[i].first = ranges[i - 1].first + ranges[i - 1].count;
    return ranges;
}();
inline constexpr int kSceneItemCount = kItemRanges.back().first + kItemRanges.back().count;
static_assert(kItemRanges[std::size_t(ItemRole::headEquation)].role == ItemRole::headEquation,
              "the ranges are in the order of the roles");

constexpr const ItemRange &rangeOf(ItemRole role) { return kItemRanges[std::size_t(role)]; }
constexpr int sceneItem(Figure figure) { return rangeOf(ItemRole::figure).first + int(figure); }
constexpr int sceneItem(Line line) { return rangeOf(ItemRole::line).first + int(line); }
constexpr int sceneItem(GridLine grid) { return rangeOf(ItemRole::gridLine).first + grid.index - 1; }
constexpr int sceneItem(TextBox box) { return rangeOf(ItemRole::textBox).first + int(box); }
constexpr int sceneItem(Control control) { return rangeOf(ItemRole::control).first + int(control); }
constexpr int sceneItem(Cue cue) { return rangeOf(ItemRole::cue).first + int(cue); }
constexpr int sceneItem(HeadLabel label) { return rangeOf(ItemRole::headLabel).first + int(label.mover); }
constexpr int sceneItem(Check check) { return rangeOf(ItemRole::checkBox).first + int(check); }
constexpr int sceneItem(Caption caption) { return rangeOf(ItemRole::caption).first + int(caption); }
constexpr int sceneItem(MeetingMark mark) { return rangeOf(ItemRole::meetingMark).first + mark.index; }
constexpr int sceneItem(MeetingReadout readout) { return rangeOf(ItemRole::meetingReadout).first + readout.index; }
constexpr int sceneItem(HeadEquation equation) { return rangeOf(ItemRole::headEquation).first + int(equation.mover); }

constexpr const ItemRange &rangeOf(int item)
{
    for (const ItemRange &range : kItemRanges) {
        if (item >= range.first && item < range.first + range.count)
            return range;
    }
    return kItemRanges.front();
}
// The item's place in its role's enumeration (a grid line's index less one).
constexpr int indexInRole(int item) { return item - rangeOf(item).first; }

// One item as it shows. A role reads only its own fields: a figure its
// top left and visibility; a line its ends, visibility, colour and width;
// a text box its text, top left and face; a control and a row's label
// their enabled state; a cue its visibility; a name its top left, text,
// width and visibility; a check box its tick; a caption its text, top left
// and visibility; a meeting's mark the centres of its rings (two for a
// stretch, else both the same) and visibility; a readout and a 式 their
// text, their box from `at` to `to` and visibility.
struct ItemShown {
    PointF at;       // the top left; a line's first end
    PointF to;       // a line's second end
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    int width = 0;              // a line's; a name's box
    std::optional<Rgb> colour;  // a line's; a text box's face, or nullopt for its own as laid out
    std::string text;           // a text box's, a name's, a caption's
    friend bool operator==(const ItemShown &, const ItemShown &) = default;
};

// What a screen reader is told, drawn nowhere: the panel's text
// alternative as it stands, and the latest sentence for the class, counted
// so that the same words said again are news.
struct Spoken {
    std::string panel;
    std::string sentence;
    int sentences = 0;
    friend bool operator==(const Spoken &, const Spoken &) = default;
};

struct Scene {
    std::array<ItemShown, kSceneItemCount> items{};
    Spoken spoken;

    template <class Part> ItemShown &operator[](Part part) { return items[std::size_t(sceneItem(part))]; }
    template <class Part> const ItemShown &operator[](Part part) const
    {
        return items[std::size_t(sceneItem(part))];
    }
    friend bool operator==(const Scene &, const Scene &) = default;
};

} // namespace lesson
