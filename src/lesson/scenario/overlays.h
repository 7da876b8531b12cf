#pragma once

#include "lesson/scenario/motion.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/base/scene_keeper.h"

#include <array>
#include <optional>

namespace lesson {

// The controls of one mover: its figure and its position guide pair.
struct MoverControls {
    Figure figure;
    float figureLeft; // window pixels; figures never move sideways
    Line guideOnMap;  // index 0, window pixels
    Line guideInPanel; // index 1, panel pixels
};

inline constexpr MoverControls kAsanControls{Figure::asan, 128, Line::asanMapGuide, Line::asanPanelGuide};
inline constexpr MoverControls kBsanControls{Figure::bsan, 192, Line::bsanMapGuide, Line::bsanPanelGuide};
inline constexpr MoverControls kBusControls{Figure::bus, 264, Line::busMapGuide, Line::busPanelGuide};

// A line's name at its head: its box, as the layout draws it.
struct HeadLabelBox {
    const char *text;
    float width;
};
inline constexpr float kHeadLabelHeight = 24;
inline constexpr float kHeadLabelGap = 5; // from the head to the box
// In the order of the figures: B-san, A-san, the bus, as the name tags say.
inline constexpr std::array<HeadLabelBox, kFigureCount> kHeadLabels{{
    {"Ｂ", 26}, {"Ａ", 26}, {"バス", 46},
}};

// What a step draws. Each overlay places its items whether its box is
// ticked or not, and shows them only while it is: an unticked overlay stays
// where it was shown last. What was placed is kept with each minute of a
// run, so that stepping back shows that minute's overlays as the boxes are
// ticked now.
class StepOverlays {
public:
    StepOverlays(SceneKeeper &view, PanelDrawing &drawing) : view_(view), drawing_(drawing) {}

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
    // shows; the heads are kept to show them again when switched.
    // `minute` is the step's, whose time value the names keep clear of.
    void showHeads(const std::array<std::optional<PointF>, kFigureCount> &heads, int minute);
    void setNamesShown(bool shown);
    bool namesShown() const { return namesShown_; }
    // The trace was hidden or shown: the names follow it.
    void refreshHeads() { showHeads(heads_, minute_); }
    // The reset: no line, no name, and the items placed where the reset put them.
    void reset();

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
    bool namesShown_ = false;
    std::array<std::optional<PointF>, kFigureCount> heads_{};
    int minute_ = 0;
    std::array<bool, kFigureCount> labelShown_{};
    Scene placed_;
};

} // namespace lesson
