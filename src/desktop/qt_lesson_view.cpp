#include "desktop/qt_lesson_view.h"

#include "lesson/base/panel_drawing.h"
#include "lesson/window/layout.h"
#include "desktop/lesson_window.h"
#include "desktop/panel_surface.h"
#include "desktop/qt_convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace lesson {

QtLessonView::QtLessonView(LessonWindow &window) : window_(window), surface_(*window.surface())
{
    PaintedScene &map = window.scene();
    for (int i = 0; i < kFigureCount; ++i)
        figures_[std::size_t(i)] = map.find(QString::fromUtf8(LessonLayout::name(Figure(i))));
    for (int i = 0; i < kLineCount; ++i) {
        const Line line = Line(i);
        PaintedScene &scene = LessonLayout::onMap(line) ? map : surface_.lines();
        lines_[std::size_t(i)] = {&scene, scene.find(QString::fromUtf8(LessonLayout::name(line)))};
    }
    grid_[0] = surface_.lines().find(QString::fromUtf8(LessonLayout::kGridTemplate));
    for (int i = 0; i < kTextBoxCount; ++i)
    {
        textBoxes_[std::size_t(i)] = window.control<QLineEdit>(LessonLayout::name(TextBox(i)));
        laidOutBacks_[std::size_t(i)] = textBoxes_[std::size_t(i)]->palette().color(QPalette::Base);
    }
    for (int i = 0; i < kCheckCount; ++i)
        checkBoxes_[std::size_t(i)] = window.control<QCheckBox>(LessonLayout::name(Check(i)));
    for (int i = 0; i < kControlCount; ++i) {
        const Control control = Control(i);
        if (LessonLayout::isLabel(control))
            switchLabels_[std::size_t(i)] = map.find(QString::fromUtf8(LessonLayout::name(control)));
        else
            switchWidgets_[std::size_t(i)] = window.control(LessonLayout::name(control));
    }
    speedBox_ = window.control<QComboBox>(LessonLayout::kSpeedBox);
    for (int i = 0; i < kCueCount; ++i)
        cues_[std::size_t(i)] = map.find(QString::fromUtf8(LessonLayout::name(Cue(i))));
    for (const HeadLabelEntry &entry : LessonLayout::headLabels())
        headLabels_[std::size_t(entry.mover)] = surface_.lines().find(QString::fromUtf8(entry.name));
}

void QtLessonView::changeLine(LineRef line,
                              const std::function<void(PaintedScene::Item &)> &change)
{
    if (line.item)
        line.scene->change(*line.item, change);
}

void QtLessonView::setFigureTop(Figure figure, float top)
{
    PaintedScene::Item *item = figures_[std::size_t(figure)];
    if (item->rect.top() != top)
        window_.scene().change(*item, [top](PaintedScene::Item &it) { it.rect.moveTop(top); });
}

void QtLessonView::setFigureVisible(Figure figure, bool visible)
{
    PaintedScene::Item *item = figures_[std::size_t(figure)];
    if (item->visible != visible)
        window_.scene().change(*item, [visible](PaintedScene::Item &it) { it.visible = visible; });
}

void QtLessonView::setLineEnds(Line line, PointF from, PointF to)
{
    const QLineF ends(qt::point(from), qt::point(to));
    const LineRef ref = lines_[std::size_t(line)];
    if (ref.item && ref.item->line != ends)
        changeLine(ref, [ends](PaintedScene::Item &it) { it.line = ends; });
}

void QtLessonView::setLineVisible(Line line, bool visible)
{
    const LineRef ref = lines_[std::size_t(line)];
    if (ref.item && ref.item->visible != visible)
        changeLine(ref, [visible](PaintedScene::Item &it) { it.visible = visible; });
}

PaintedScene::Item *QtLessonView::gridLine(int index) const
{
    return index >= 0 && index <= kGridLineCount ? grid_[std::size_t(index)] : nullptr;
}

void QtLessonView::addGridLine(int index)
{
    if (index > 0 && index <= kGridLineCount && !grid_[std::size_t(index)])
        grid_[std::size_t(index)] = &surface_.addGridLine(QString::fromUtf8(LessonLayout::gridLineName(index)));
}

void QtLessonView::setGridLineEnds(int index, PointF from, PointF to)
{
    const QLineF ends(qt::point(from), qt::point(to));
    changeLine({&surface_.lines(), gridLine(index)}, [ends](PaintedScene::Item &it) { it.line = ends; });
}

void QtLessonView::setGridLineWidth(int index, int width)
{
    changeLine({&surface_.lines(), gridLine(index)},
               [width](PaintedScene::Item &it) { it.penWidth = width; });
}

void QtLessonView::setGridLineVisible(int index, bool visible)
{
    changeLine({&surface_.lines(), gridLine(index)},
               [visible](PaintedScene::Item &it) { it.visible = visible; });
}

void QtLessonView::setText(TextBox box, std::string_view utf8)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    edit->setText(qt::text(utf8));
    edit->setCursorPosition(0);
}

// Widgets stand on whole pixels: a half-pixel place goes to the nearer one.
void QtLessonView::setTextTop(TextBox box, float top)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    edit->move(edit->x(), qRound(top));
}

void QtLessonView::setTextLeft(TextBox box, float left)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    edit->move(qRound(left), edit->y());
}

void QtLessonView::setTextBack(TextBox box, std::optional<Rgb> back)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    QPalette palette = edit->palette();
    const QColor face = back ? qt::colour(*back) : laidOutBacks_[std::size_t(box)];
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, face);
    edit->setPalette(palette);
}

void QtLessonView::setEnabled(Control control, bool enabled)
{
    if (PaintedScene::Item *label = switchLabels_[std::size_t(control)]) {
        if (label->enabled != enabled)
            window_.scene().change(*label, [enabled](PaintedScene::Item &it) { it.enabled = enabled; });
    } else if (QWidget *widget = switchWidgets_[std::size_t(control)]) {
        widget->setEnabled(enabled);
    }
}

void QtLessonView::setLineLook(Line line, Rgb colour, int width)
{
    const QColor fore = qt::colour(colour);
    changeLine(lines_[std::size_t(line)], [fore, width](PaintedScene::Item &it) {
        it.fore = fore;
        it.penWidth = width;
    });
}

void QtLessonView::setCueVisible(Cue cue, bool visible)
{
    // A notice, with its button, is a widget of its own.
    if (QWidget *notice = window_.control(LessonLayout::name(cue)))
        notice->setVisible(visible);
    if (PaintedScene::Item *item = cues_[std::size_t(cue)]; item && item->visible != visible)
        window_.scene().change(*item, [visible](PaintedScene::Item &it) { it.visible = visible; });
}

void QtLessonView::setHeadLabel(Figure mover, PointF topLeft, bool visible)
{
    if (PaintedScene::Item *item = headLabels_[std::size_t(mover)]) {
        surface_.lines().change(*item, [topLeft, visible](PaintedScene::Item &it) {
            it.rect.moveTopLeft(qt::point(topLeft));
            it.visible = visible;
        });
    }
}

bool QtLessonView::isChecked(Check check) const
{
    return checkBoxes_[std::size_t(check)]->isChecked();
}

void QtLessonView::setChecked(Check check, bool checked)
{
    checkBoxes_[std::size_t(check)]->setChecked(checked);
}

std::string QtLessonView::speedText() const { return speedBox_->currentText().toStdString(); }

void QtLessonView::clearPanel() { surface_.clear(); }

void QtLessonView::printOnPanel(PointF at, double points, std::string_view utf8, bool centred)
{
    surface_.print({at, points, std::string(utf8), centred});
}

void QtLessonView::drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour)
{
    surface_.drawSegment(from, to, colour);
}

void QtLessonView::setPanelPenWidth(int width) { surface_.setPenWidth(width); }

void QtLessonView::beginPanelRepair(RectF area) { surface_.beginRepair(area); }

void QtLessonView::endPanelRepair() { surface_.endRepair(); }

void QtLessonView::closeWindow()
{
    window_.hide();
    QCoreApplication::exit(0);
}

} // namespace lesson
