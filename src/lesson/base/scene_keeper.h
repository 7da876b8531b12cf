#pragma once

#include "lesson/base/scene.h"
#include "lesson/base/view.h"

namespace lesson {

// The scene the lesson keeps, and the window it shows it on. The logic
// writes the scene; present() hands the window what changed since it last
// showed it, once a command is done and before every wait, so a run's
// step costs the window one call however many items it moves.
class SceneKeeper {
public:
    SceneKeeper(LessonView &view, const Scene &laidOut) : view_(view), now_(laidOut), shown_(laidOut) {}

    const Scene &scene() const { return now_; }
    Scene &scene() { return now_; }
    void present();

    // Map figures (window pixels). Only the top ever changes.
    void setFigureTop(Figure figure, float top) { now_[figure].at.y = top; }
    void setFigureVisible(Figure figure, bool visible) { now_[figure].visible = visible; }

    // Guide lines: window pixels for index 0 of a pair, panel pixels otherwise.
    void setLineEnds(Line line, PointF from, PointF to)
    {
        now_[line].at = from;
        now_[line].to = to;
    }
    void setLineVisible(Line line, bool visible) { now_[line].visible = visible; }
    // A line's colour and width (only the pen's preview changes them).
    void setLineLook(Line line, Rgb colour, int width)
    {
        now_[line].colour = colour;
        now_[line].width = width;
    }

    // The grid, line9[1] to line9[14] in the panel.
    void setGridLineEnds(int index, PointF from, PointF to)
    {
        now_[GridLine{index}].at = from;
        now_[GridLine{index}].to = to;
    }
    void setGridLineWidth(int index, int width) { now_[GridLine{index}].width = width; }
    void setGridLineVisible(int index, bool visible) { now_[GridLine{index}].visible = visible; }

    // Text boxes; the value boxes stand in the panel, in panel pixels.
    void setText(TextBox box, std::string_view utf8) { now_[box].text = std::string(utf8); }
    void setTextTop(TextBox box, float top) { now_[box].at.y = top; }
    void setTextLeft(TextBox box, float left) { now_[box].at.x = left; }
    // The face of a text box: `back`, or with nullopt its own colour as laid
    // out. The pause shows this way on the minute box, moving nothing.
    void setTextBack(TextBox box, std::optional<Rgb> back) { now_[box].colour = back; }

    void setEnabled(Control control, bool enabled) { now_[control].enabled = enabled; }
    void setCueVisible(Cue cue, bool visible) { now_[cue].visible = visible; }

    // A mover's name at the head of its trace, in front of the panel's
    // drawing: its top left in panel pixels.
    void setHeadLabel(Figure mover, PointF topLeft, bool visible)
    {
        now_[HeadLabel{mover}].at = topLeft;
        now_[HeadLabel{mover}].visible = visible;
    }

    // The name a line bears, in a box `width` pixels wide.
    void setHeadLabelText(Figure mover, std::string_view utf8, int width)
    {
        now_[HeadLabel{mover}].text = std::string(utf8);
        now_[HeadLabel{mover}].width = width;
    }

    // A text the problem gives the window, at its top left (window pixels,
    // or the button's container's); an empty text shows nothing.
    void setCaption(Caption caption, std::string_view utf8, PointF topLeft)
    {
        ItemShown &item = now_[caption];
        item.text = std::string(utf8);
        item.at = topLeft;
        item.visible = !utf8.empty();
    }

    bool isChecked(Check check) const { return now_[check].checked; }
    void setChecked(Check check, bool checked) { now_[check].checked = checked; }

    void closeWindow()
    {
        present();
        view_.closeWindow();
    }

private:
    LessonView &view_;
    Scene now_;
    Scene shown_; // what the window shows
};

// The window's pump, which shows the scene before it lets events in: a
// wait shows what its step has set.
class PresentingPump final : public EventPump {
public:
    PresentingPump(SceneKeeper &scene, EventPump &pump) : scene_(scene), pump_(pump) {}

    std::uint32_t tickCount() override { return pump_.tickCount(); }
    void pumpEvents(int sleepLimitMs) override
    {
        scene_.present();
        pump_.pumpEvents(sleepLimitMs);
    }

private:
    SceneKeeper &scene_;
    EventPump &pump_;
};

} // namespace lesson
