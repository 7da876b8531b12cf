#include "desktop/panel_surface.h"

#include "desktop/fonts.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/window/layout.h"
#include "desktop/qt_convert.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace lesson {

namespace {

const QColor kBack = qt::colour(LessonLayout::kPanelBack);
const QColor kFore = qt::colour(LessonLayout::kPanelFore);

// A painter on the drawing in panel pixels. A painter scales by an image's
// pixel ratio only from 1 up, so a ratio below 1 (full screen on a screen
// smaller than the window) is applied here.
void toPanelPixels(QPainter &painter, const QImage &drawing)
{
    const qreal applied = painter.deviceTransform().m11();
    if (applied > 0 && !qFuzzyCompare(applied, drawing.devicePixelRatio()))
        painter.scale(drawing.devicePixelRatio() / applied, drawing.devicePixelRatio() / applied);
}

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
        if (!firstGuide_)
            firstGuide_ = &added;
    }
    // The lines' names lie in front of every line.
    for (const HeadLabelEntry &entry : LessonLayout::headLabels()) {
        PaintedScene::Item label;
        label.name = QString::fromUtf8(entry.name);
        label.kind = ItemKind::label;
        label.rect = QRectF(qt::rect(entry.rect));
        label.text = QString::fromUtf8(entry.text);
        label.font = LessonFonts::font(entry.points, true);
        label.back = qt::colour(entry.back);
        label.fore = qt::colour(entry.fore);
        label.centred = true;
        label.visible = false;
        lines_.add(label);
    }
}

PaintedScene::Item &PanelSurface::addGridLine(const QString &name)
{
    if (PaintedScene::Item *existing = lines_.find(name))
        return *existing;
    PaintedScene::Item copy = *lines_.find(QString::fromUtf8(LessonLayout::kGridTemplate));
    copy.name = name;
    copy.visible = false;
    return lines_.add(copy, firstGuide_);
}

void PanelSurface::setPresentationScale(qreal scale)
{
    presentationScale_ = scale;
    ensureDrawingResolution();
    update();
}

void PanelSurface::ensureDrawingResolution()
{
    const qreal ratio = devicePixelRatioF() * presentationScale_;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (drawing_.size() == pixels && drawing_.devicePixelRatio() == ratio)
        return;
    // A new screen or scale: everything drawn is drawn again at its pixels,
    // never stretched.
    drawing_ = QImage(pixels, QImage::Format_RGB32);
    drawing_.setDevicePixelRatio(ratio);
    drawing_.fill(kBack);
    if (held_) {
        for (const Drawn &drawn : held_->items()) {
            if (held_->shows(drawn))
                std::visit([this](const auto &item) { paint(item); }, drawn);
        }
    }
}

void PanelSurface::setDrawing(const PanelDrawing &drawing)
{
    held_ = &drawing;
}

void PanelSurface::clear()
{
    ensureDrawingResolution();
    drawing_.fill(kBack);
    update();
}

QRectF PanelSurface::paint(const DrawnText &print)
{
    const QFont font = LessonFonts::font(print.points);
    const QFontMetricsF metrics(font);
    const QString text = qt::text(print.utf8);
    const qreal width = metrics.horizontalAdvance(text);
    const QPointF topLeft(print.centred ? print.at.x - width / 2 : print.at.x, print.at.y);
    QPainter painter(&drawing_);
    toPanelPixels(painter, drawing_);
    painter.setFont(font);
    painter.setPen(kFore);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    return QRectF(topLeft, QSizeF(width, metrics.height()));
}

QRectF PanelSurface::paint(const DrawnSegment &segment)
{
    return paintSegment(segment.from, segment.to, segment.width, segment.colour);
}

QRectF PanelSurface::paintSegment(PointF from, PointF to, int width, std::optional<Rgb> colour)
{
    const QLineF line(qt::point(from), qt::point(to));
    QPainter painter(&drawing_);
    toPanelPixels(painter, drawing_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen(colour ? qt::colour(*colour) : kFore, width));
    painter.drawLine(line);
    PaintedScene::Item item;
    item.line = line;
    item.penWidth = width;
    return PaintedScene::bounds(item);
}

void PanelSurface::print(const DrawnText &text)
{
    ensureDrawingResolution();
    update(paint(text).adjusted(-2, -2, 2, 2).toAlignedRect());
}

void PanelSurface::drawSegment(PointF from, PointF to, std::optional<Rgb> colour)
{
    ensureDrawingResolution();
    update(paintSegment(from, to, penWidth_, colour).toAlignedRect());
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
    emit penPressed(event->position(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void PanelSurface::mouseMoveEvent(QMouseEvent *event)
{
    emit penMoved(event->position());
}

void PanelSurface::mouseReleaseEvent(QMouseEvent *)
{
    emit penReleased();
}

} // namespace lesson
