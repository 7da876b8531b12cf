#pragma once

#include "lesson/base/view.h"

#include <array>
#include <string>

namespace lesson {

// What the lesson last showed of the things a run's step moves: the
// figures, the guides, the boxes' texts and places. A run keeps one per
// minute, so that stepping back shows a
// minute exactly as it was first shown. ("次" is the wait's to show, and
// the pen buttons the teacher's.)
struct SceneRecord {
    struct LineRecord {
        PointF from, to;
        bool visible = true;
        friend bool operator==(const LineRecord &, const LineRecord &) = default;
    };
    struct BoxRecord {
        std::string text;
        float top = 0, left = 0;
        bool placed = false; // the lesson has moved the box
        friend bool operator==(const BoxRecord &, const BoxRecord &) = default;
    };
    std::array<float, kFigureCount> figureTops{};
    std::array<bool, kFigureCount> figuresVisible{};
    std::array<LineRecord, kLineCount> lines{};
    std::array<BoxRecord, kTextBoxCount> boxes{};
    friend bool operator==(const SceneRecord &, const SceneRecord &) = default;
};

// The window the lesson writes to, recording on its way what it shows.
class RecordingView final : public LessonView {
public:
    explicit RecordingView(LessonView &view) : view_(view) {}

    const SceneRecord &record() const { return record_; }
    // Shows `record` again, telling the window only what differs.
    void show(const SceneRecord &record);

    void setFigureTop(Figure figure, float top) override;
    void setFigureVisible(Figure figure, bool visible) override;
    void setLineEnds(Line line, PointF from, PointF to) override;
    void setLineVisible(Line line, bool visible) override;
    void setLineLook(Line line, Rgb colour, int width) override { view_.setLineLook(line, colour, width); }
    void addGridLine(int index) override { view_.addGridLine(index); }
    void setGridLineEnds(int index, PointF from, PointF to) override { view_.setGridLineEnds(index, from, to); }
    void setGridLineWidth(int index, int width) override { view_.setGridLineWidth(index, width); }
    void setGridLineVisible(int index, bool visible) override { view_.setGridLineVisible(index, visible); }
    void setText(TextBox box, std::string_view utf8) override;
    void setTextTop(TextBox box, float top) override;
    void setTextLeft(TextBox box, float left) override;
    void setTextBack(TextBox box, std::optional<Rgb> back) override { view_.setTextBack(box, back); }
    void setEnabled(Control control, bool enabled) override { view_.setEnabled(control, enabled); }
    void setCueVisible(Cue cue, bool visible) override { view_.setCueVisible(cue, visible); }
    void setHeadLabel(Figure mover, PointF topLeft, bool visible) override
    {
        view_.setHeadLabel(mover, topLeft, visible);
    }
    bool isChecked(Check check) const override { return view_.isChecked(check); }
    void setChecked(Check check, bool checked) override { view_.setChecked(check, checked); }
    std::string speedText() const override { return view_.speedText(); }
    void clearPanel() override { view_.clearPanel(); }
    void printOnPanel(PointF at, double points, std::string_view utf8, bool centred) override
    {
        view_.printOnPanel(at, points, utf8, centred);
    }
    void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) override
    {
        view_.drawPanelLine(from, to, colour);
    }
    void setPanelPenWidth(int width) override { view_.setPanelPenWidth(width); }
    bool repairsPanelAreas() const override { return view_.repairsPanelAreas(); }
    void beginPanelRepair(RectF area) override { view_.beginPanelRepair(area); }
    void endPanelRepair() override { view_.endPanelRepair(); }
    void closeWindow() override { view_.closeWindow(); }

private:
    LessonView &view_;
    SceneRecord record_;
};

} // namespace lesson
