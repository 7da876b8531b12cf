#pragma once

#include "lesson/base/graph_scale.h"
#include "lesson/scenario/mover_position.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/base/scene_keeper.h"
#include "lesson/scenario/line_equations.h"
#include "lesson/scenario/meeting_reveal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lesson {

// The controls of one mover: its figure and its position guide pair.
struct MoverControls {
    Figure figure;
    Line guideOnMap;  // index 0, window pixels
    Line guideInPanel; // index 1, panel pixels
};

inline constexpr MoverControls kAsanControls{Figure::asan, Line::asanMapGuide, Line::asanPanelGuide};
inline constexpr MoverControls kBsanControls{Figure::bsan, Line::bsanMapGuide, Line::bsanPanelGuide};
inline constexpr MoverControls kBusControls{Figure::bus, Line::busMapGuide, Line::busPanelGuide};

// Where each mover's map guide runs across, in window pixels, from its
// figure to under the graph panel; the window's layout places them, by
// figure.
struct MapGuideSpan {
    float fromX;
    float toX;
};
using MapGuideSpans = std::array<MapGuideSpan, kFigureCount>;

// A line's name at its head: its box, as the layout draws it.
struct HeadLabelBox {
    const char *text;
    float width;
};
inline constexpr float kHeadLabelHeight = 24;
inline constexpr float kHeadLabelGap = 5; // from the head to the box
// A name's box holds its characters, 20 pixels each, and 6 of air.
constexpr float headLabelWidth(std::string_view utf8)
{
    int characters = 0;
    for (const char byte : utf8)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return float(6 + 20 * characters);
}
// As laid out, for the lesson's own problem, in the order of the figures:
// B-san, A-san, the bus, as the name tags say.
inline constexpr std::array<HeadLabelBox, kFigureCount> kHeadLabels{{
    {"Ｂ", headLabelWidth("Ｂ")}, {"Ａ", headLabelWidth("Ａ")}, {"バス", headLabelWidth("バス")},
}};
static_assert(kHeadLabels[0].width == 26 && kHeadLabels[2].width == 46);

// A line's newest points, its head first: the stretch a name at the head
// keeps clear of. A name reaches at most 51 pixels, seven minutes and a bit,
// from its head.
struct LineTip {
    static constexpr int kPoints = 9;
    std::array<PointF, kPoints> points{};
    int count = 0; // 0: no line yet

    PointF head() const { return points[0]; }
    void extend(PointF head)
    {
        for (int i = kPoints - 1; i > 0; --i)
            points[std::size_t(i)] = points[std::size_t(i - 1)];
        points[0] = head;
        count = std::min(count + 1, kPoints);
    }
};
using LineTips = std::array<LineTip, kFigureCount>;

// How far a name keeps from a line's centre: the trace's half width and a
// little air.
inline constexpr float kHeadLabelClearance = 2;

// What a step draws. Each overlay places its items whether its box is
// ticked or not, and shows them only while it is: an unticked overlay stays
// where it was shown last. What was placed is kept with each minute of a
// run, so that stepping back shows that minute's overlays as the boxes are
// ticked now.
class StepOverlays {
public:
    StepOverlays(SceneKeeper &view, PanelDrawing &drawing, const MapGuideSpans &mapGuides)
        : view_(view), drawing_(drawing), mapGuides_(mapGuides), meetings_(view, drawing), equations_(view)
    {
    }

    void showMinute(int minute);
    void placeFigure(const MoverControls &mover, const MoverPosition &at);
    // The trace segment from `previous` (if グラフ is checked); then, checked
    // or not, `previous` becomes `current`.
    void trace(PointF &previous, PointF current);
    // The position guide pair from the figure across to the graph point.
    void positionGuides(const MoverControls &mover, PointF current);
    // The vertical time guide from `top` down to the time axis.
    void timeGuide(int minute, float top);
    // The time value under the time axis, 25 pixels left of the time guide.
    void timeValue(int minute);
    // A distance box at the panel's left edge, 15 pixels above the point.
    void distanceValue(TextBox box, int metres, float y);

    // Each line's name at its head, where the names are on and the trace
    // shows; the lines' tips are kept to show them again when switched.
    // `minute` is the step's, whose time value the names keep clear of.
    void showHeads(const LineTips &tips, int minute);
    void setNamesShown(bool shown);
    bool namesShown() const { return namesShown_; }
    // The trace was hidden or shown: the names follow it.
    void refreshHeads() { showHeads(tips_, minute_); }
    // The problem's scale, and the lines' names in the order of the figures.
    void setProblem(graph::Scale scale, const std::array<std::string, kFigureCount> &names);
    // The reset: no line, no name, and the items placed where the reset put them.
    void reset();

    // The meetings revealed on the panel, and each line's 式 by its name.
    MeetingReveal &meetings() { return meetings_; }
    LineEquations &equations() { return equations_; }

    // Each overlay's items as last placed, ticked or not.
    const Scene &placed() const { return placed_; }
    // A minute shown again: the ticked overlays as `placed` held them then.
    void showAgain(const Scene &placed);

private:
    bool checked(Check check) const { return view_.isChecked(check); }
    // Places `part` by `place`, and shows it so while `check` is ticked.
    template <class Part, class Place>
    void place(Check check, Part part, Place &&place);

    SceneKeeper &view_;
    PanelDrawing &drawing_;
    MapGuideSpans mapGuides_;
    graph::Scale scale_;
    std::array<float, kFigureCount> nameWidths_{kHeadLabels[0].width, kHeadLabels[1].width, kHeadLabels[2].width};
    bool namesShown_ = false;
    LineTips tips_{};
    int minute_ = 0;
    std::array<bool, kFigureCount> labelShown_{};
    // Where each name stood last, beside its head; it stays there while
    // that place is clear. -1: not shown.
    std::array<int, kFigureCount> lastPlace_{-1, -1, -1};
    Scene placed_;
    MeetingReveal meetings_;
    LineEquations equations_;
};

} // namespace lesson
