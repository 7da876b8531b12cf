#include "desktop/qt_lesson_view.h"

#include "lesson/base/panel_drawing.h"
#include "lesson/window/layout.h"
#include "desktop/lesson_window.h"
#include "desktop/panel_surface.h"
#include "desktop/qt_convert.h"
#include "desktop/graph_panel.h"
#include "desktop/spoken_notification.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace lesson {

QtLessonView::QtLessonView(LessonWindow &window)
    : window_(window), surface_(*window.surface()), spoken_(new SpokenNotification(&window))
{
    PaintedScene &map = window.scene();
    for (int i = 0; i < kSceneItemCount; ++i) {
        const char *name = LessonLayout::name(i);
        const QString qname = QString::fromUtf8(name);
        ItemHandle &handle = items_[std::size_t(i)];
        // The grid's copies of its template are made here, hidden, in their order.
        if (rangeOf(i).role == ItemRole::gridLine)
            handle = {&surface_.lines(), &surface_.addGridLine(qname), nullptr, {}};
        else if (QWidget *widget = window.control(name))
            handle = {nullptr, nullptr, widget, widget->palette().color(QPalette::Base)};
        else if (PaintedScene::Item *item = map.find(qname))
            handle = {&map, item, nullptr, {}};
        else
            handle = {&surface_.lines(), surface_.lines().find(qname), nullptr, {}};
    }
}

void QtLessonView::present(const Scene &now, const Scene &before)
{
    for (int i = 0; i < kSceneItemCount; ++i) {
        if (now.items[std::size_t(i)] != before.items[std::size_t(i)])
            show(rangeOf(i).role, items_[std::size_t(i)], now.items[std::size_t(i)]);
    }
    // What a screen reader is told: the panel's description, and the sentence.
    if (now.spoken.panel != before.spoken.panel)
        window_.panel()->setAccessibleDescription(qt::text(now.spoken.panel));
    if (now.spoken.sentences != before.spoken.sentences)
        spoken_->say(qt::text(now.spoken.sentence));
}

namespace {

void showText(QLineEdit &edit, const ItemShown &now, const QColor &laidOutBack)
{
    const QString text = qt::text(now.text);
    if (edit.text() != text) {
        edit.setText(text);
        edit.setCursorPosition(0);
    }
    // Widgets stand on whole pixels: a half-pixel place goes to the nearer one.
    const QPoint at(qRound(now.at.x), qRound(now.at.y));
    if (edit.pos() != at)
        edit.move(at);
    const QColor face = now.colour ? qt::colour(*now.colour) : laidOutBack;
    if (edit.palette().color(QPalette::Active, QPalette::Base) != face) {
        QPalette palette = edit.palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, face);
        edit.setPalette(palette);
    }
}

} // namespace

void QtLessonView::show(ItemRole role, const ItemHandle &handle, const ItemShown &now)
{
    if (handle.widget) {
        if (role == ItemRole::textBox)
            showText(static_cast<QLineEdit &>(*handle.widget), now, handle.laidOutBack);
        else if (role == ItemRole::control)
            handle.widget->setEnabled(now.enabled);
        else if (role == ItemRole::checkBox)
            static_cast<QCheckBox &>(*handle.widget).setChecked(now.checked);
        else if (role == ItemRole::cue) // a notice, with its button, is a widget of its own
            handle.widget->setVisible(now.visible);
        return;
    }
    PaintedScene::Item *item = handle.item;
    if (!item)
        return;
    PaintedScene::Item shown = *item;
    switch (role) {
    case ItemRole::figure:
        shown.rect.moveTop(now.at.y);
        shown.visible = now.visible;
        break;
    case ItemRole::line:
    case ItemRole::gridLine:
        shown.line = QLineF(qt::point(now.at), qt::point(now.to));
        shown.visible = now.visible;
        if (now.colour)
            shown.fore = qt::colour(*now.colour);
        shown.penWidth = now.width;
        break;
    case ItemRole::control: shown.enabled = now.enabled; break;
    case ItemRole::cue: shown.visible = now.visible; break;
    case ItemRole::headLabel:
        shown.rect.moveTopLeft(qt::point(now.at));
        shown.visible = now.visible;
        break;
    case ItemRole::textBox:
    case ItemRole::checkBox: break;
    }
    if (shown.rect != item->rect || shown.line != item->line || shown.visible != item->visible ||
        shown.fore != item->fore || shown.penWidth != item->penWidth || shown.enabled != item->enabled)
        handle.scene->change(*item, [&shown](PaintedScene::Item &it) { it = shown; });
}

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
    // Stopped for want of memory, the window stays, its drawing and the
    // teacher's notice on it, until the teacher closes it.
    if (window_.stopped())
        return;
    window_.hide();
    QCoreApplication::exit(0);
}

} // namespace lesson
