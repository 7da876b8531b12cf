#pragma once

#include "desktop/painted_scene.h"
#include "lesson/base/view.h"

#include <QColor>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace lesson {

class LessonWindow;
class PanelSurface;

// What the lesson's logic shows, shown on the Qt window. The logic's names
// are resolved to the window's items and widgets once, so a step of a run
// looks nothing up.
class QtLessonView : public LessonView {
public:
    explicit QtLessonView(LessonWindow &window);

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
    // A line item and the scene it lies in: the window's or the panel's.
    struct LineRef {
        PaintedScene *scene = nullptr;
        PaintedScene::Item *item = nullptr;
    };
    PaintedScene::Item *gridLine(int index) const;
    void changeLine(LineRef line, const std::function<void(PaintedScene::Item &)> &change);

    LessonWindow &window_;
    PanelSurface &surface_;
    std::array<PaintedScene::Item *, kFigureCount> figures_{};
    std::array<LineRef, kLineCount> lines_{};
    std::array<PaintedScene::Item *, kGridLineCount + 1> grid_{};
    std::array<QLineEdit *, kTextBoxCount> textBoxes_{};
    std::array<QColor, kTextBoxCount> laidOutBacks_{};
    std::array<QCheckBox *, kCheckCount> checkBoxes_{};
    std::array<PaintedScene::Item *, kControlCount> switchLabels_{};
    std::array<QWidget *, kControlCount> switchWidgets_{};
    std::array<PaintedScene::Item *, kCueCount> cues_{};
    std::array<PaintedScene::Item *, kFigureCount> headLabels_{};
    QComboBox *speedBox_ = nullptr;
};

} // namespace lesson
