/*
 * Shows a lasting image, drawing_, with the line items of a PaintedScene, lines_, painted over it.
 * clear, print and drawSegment fit the image to the widget's size and pixel ratio, change it and
 * queue a repaint, which paintEvent answers. Grid lines join the same scene as copies of a
 * template from the layout. Mouse input goes out as signals that do not tell which button was
 * used.
 */
#include "window/qt/panel_surface.h"

#include "window/qt/fonts.h"
#include "window/layout.h"
#include "window/qt/qt_convert.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace lesson {

namespace {

const QColor kBack = qt::colour(LessonLayout::kPanelBack);
const QColor kFore = qt::colour(LessonLayout::kPanelFore);

QPen linePen(QColor colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

PanelSurface::PanelSurface(QWidget *parent) : QWidget(parent), lines_(*this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    for (const PanelLineEntry &entry : LessonLayout::panelLines()) {
        PaintedScene::Item item;
        item.name = QString::fromUtf8(entry.name);
        item.line = qt::line(entry.line);
        item.fore = qt::colour(entry.colour);
        item.penWidth = entry.width;
        const PaintedScene::Item &added = lines_.add(item);
        // Handed to lines_.add with each new grid line. It points at an item of the scene, which
        // must keep its address while the scene grows.
        if (!firstGuide_)
            firstGuide_ = &added;
    }
}

// A name already present returns its item unchanged, even if visible by now. A new line starts
// hidden, with the template's ends, colour and pen width of that moment, so the layout has to list
// the template.
PaintedScene::Item &PanelSurface::addGridLine(const QString &name)
{
    if (PaintedScene::Item *existing = lines_.find(name))
        return *existing;
    PaintedScene::Item copy = *lines_.find(QString::fromUtf8(LessonLayout::kGridTemplate));
    copy.name = name;
    copy.visible = false;
    return lines_.add(copy, firstGuide_);
}

void PanelSurface::ensureDrawingResolution()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (drawing_.size() == pixels && drawing_.devicePixelRatio() == ratio)
        return;
    QImage resized(pixels, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(kBack);
    if (!drawing_.isNull()) {
        // Moved to a screen of another scale: keep what was drawn.
        QPainter painter(&resized);
        painter.drawImage(QRectF(QPointF(0, 0), drawing_.deviceIndependentSize()), drawing_);
    }
    drawing_ = resized;
}

void PanelSurface::clear()
{
    ensureDrawingResolution();
    drawing_.fill(kBack);
    update();
}

void PanelSurface::print(QPointF at, double points, const QString &text, bool centred)
{
    ensureDrawingResolution();
    const QFont font = LessonFonts::font(points);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    // Centring shifts x only: text 60 wide at x 100 starts at 70. y is the top edge either way.
    const QPointF topLeft(centred ? at.x() - width / 2 : at.x(), at.y());
    {
        QPainter painter(&drawing_);
        painter.setFont(font);
        painter.setPen(kFore);
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    }
    const QRectF box(topLeft, QSizeF(width, metrics.height()));
    update(box.adjusted(-2, -2, 2, 2).toAlignedRect());
}

void PanelSurface::drawSegment(QPointF from, QPointF to, std::optional<QColor> colour)
{
    ensureDrawingResolution();
    {
        QPainter painter(&drawing_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(linePen(colour.value_or(kFore), penWidth_));
        painter.drawLine(from, to);
    }
    // A throwaway item, not added to lines_: it only carries the ends and width from which the
    // repaint area is worked out.
    PaintedScene::Item segment;
    segment.line = QLineF(from, to);
    segment.penWidth = penWidth_;
    update(PaintedScene::bounds(segment));
}

void PanelSurface::paintEvent(QPaintEvent *event)
{
    ensureDrawingResolution();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), drawing_);
    lines_.paint(painter, event->region());
}

void PanelSurface::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->position());
}

void PanelSurface::mouseMoveEvent(QMouseEvent *event)
{
    // With tracking on, this also fires while no button is held, so a receiver must remember
    // mouseDown to recognise a drag.
    emit mouseMove(event->position());
}

void PanelSurface::mouseReleaseEvent(QMouseEvent *)
{
    emit mouseUp();
}

} // namespace lesson
