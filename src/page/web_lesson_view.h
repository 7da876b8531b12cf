#pragma once

#include "lesson/base/view.h"
#include "page/page_builder.h"

#include <array>

namespace lesson::web {

// What the lesson's logic shows, applied to the page's elements by the page
// script. The logic's names are resolved to the elements' handles once.
class WebLessonView : public LessonView {
public:
    explicit WebLessonView(const PageHandles &handles);

    void setFigureTop(Figure figure, float top) override;
    void setFigureVisible(Figure figure, bool visible) override;
    void setLineEnds(Line line, PointF from, PointF to) override;
    void setLineVisible(Line line, bool visible) override;
    void addGridLine(int index) override;
    void setGridLineEnds(int index, PointF from, PointF to) override;
    void setGridLineWidth(int index, int width) override;
    void setGridLineVisible(int index, bool visible) override;
    void setText(TextBox box, std::string_view utf8) override;
    void setTextTop(TextBox box, float top) override;
    void setTextLeft(TextBox box, float left) override;
    void setTextBack(TextBox box, std::optional<Rgb> back) override;
    void setEnabled(Control control, bool enabled) override;
    void setLineLook(Line line, Rgb colour, int width) override;
    void setCueVisible(Cue cue, bool visible) override;
    void setHeadLabel(Figure mover, PointF topLeft, bool visible) override;
    bool isChecked(Check check) const override;
    void setChecked(Check check, bool checked) override;
    std::string speedText() const override;
    void clearPanel() override;
    void printOnPanel(PointF at, double points, std::string_view utf8, bool centred) override;
    void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) override;
    void setPanelPenWidth(int width) override;
    bool repairsPanelAreas() const override { return true; }
    void beginPanelRepair(RectF area) override;
    void endPanelRepair() override;
    void closeWindow() override;

private:
    // Where a text box stands, in its container's whole pixels.
    struct BoxPlace {
        int handle = -1;
        int left = 0;
        int top = 0;
    };
    int gridLine(int index) const;
    void moveBox(BoxPlace &box);

    std::array<int, kFigureCount> figures_{};
    std::array<int, kLineCount> lines_{};
    std::array<int, kGridLineCount + 1> grid_{};
    std::array<BoxPlace, kTextBoxCount> boxes_{};
    std::array<int, kCheckCount> checks_{};
    std::array<int, kControlCount> switches_{};
    std::array<int, kCueCount> cues_{};
    std::array<int, kFigureCount> headLabels_{};
    int speedBox_ = -1;
    int penWidth_ = 1;
};

} // namespace lesson::web
