/*
 * Builds the panel's picture from two layers: drawing_, an image that clear, print and drawSegment
 * write into for good, and the line items in lines_ and grid_, which can still move because
 * paintEvent strokes them afresh over the image. Each writer first fits the image to the widget's
 * size and pixel ratio, then queues a repaint of what it touched. The line setters go through
 * changeLine, which queues theirs. Mouse events leave as signals carrying the lesson's button and
 * shift masks.
 */
#include "window/panel_surface.h"

#include "window/fonts.h"
#include "window/layout.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace lesson {

namespace {

const QColor kBack = QColor(LessonLayout::kPanelBack);
const QColor kFore = QColor(LessonLayout::kPanelFore);

// The area to repaint for a line. normalized() is needed because the ends may run leftwards or
// upwards, and a negative size would turn the margin inwards. Width 1 from (50, 20) to (10, 20)
// has reach 1.5, so x spans 8.5 to 51.5 and is aligned outwards to 8 to 52.
QRect lineBounds(QLineF ends, int width)
{
    // Round caps reach half the width past the ends; one pixel more covers
    // the rasteriser's rounding.
    const qreal reach = width / 2.0 + 1.0;
    return QRectF(ends.p1(), ends.p2()).normalized()
        .adjusted(-reach, -reach, reach, reach)
        .toAlignedRect();
}

QPen linePen(QColor colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Buttons held or changed, as the lesson's bit mask: left 1, right 2, middle 4.
MouseButton toLessonButtons(Qt::MouseButtons buttons)
{
    // Held buttons add up, so left with right gives 3; other buttons are dropped.
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= int(MouseButton::left);
    if (buttons & Qt::RightButton)
        mask |= int(MouseButton::right);
    if (buttons & Qt::MiddleButton)
        mask |= int(MouseButton::middle);
    return MouseButton(mask);
}

// Shift 1, Ctrl 2, Alt 4.
int toShiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

} // namespace

PanelSurface::PanelSurface(QWidget *parent) : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent must cover the whole dirty region; the
    // filled image does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    for (const PanelLineEntry &entry : LessonLayout::panelLines()) {
        lines_.push_back({QString::fromUtf8(entry.name), entry.line, QColor(entry.colour),
                          entry.width, true});
    }
}

// Creates the image on first use and remakes it when size or ratio changes. A 300 by 200 panel at
// ratio 1.5 gets 450 by 300 image pixels, while painters on it still work in panel pixels.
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

void PanelSurface::print(QPointF topLeft, double points, const QString &text)
{
    ensureDrawingResolution();
    const QFont font = LessonFonts::font(points);
    const QFontMetricsF metrics(font);
    {
        QPainter painter(&drawing_);
        painter.setFont(font);
        painter.setPen(kFore);
        // drawText takes the baseline, not the top edge: top 10 with ascent 12 draws at 22.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    }
    const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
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
    update(lineBounds(QLineF(from, to), penWidth_));
}

PanelSurface::LineItem *PanelSurface::namedLine(const QString &name)
{
    for (LineItem &line : lines_) {
        if (line.name == name)
            return &line;
    }
    return nullptr;
}

// Index 0 lives in lines_, the others in grid_. An index that was not added gives null, which
// changeLine ignores.
PanelSurface::LineItem *PanelSurface::gridLine(int index)
{
    if (index == 0)
        return namedLine(QString::fromUtf8(LessonLayout::kGridTemplate));
    const auto found = grid_.find(index);
    return found == grid_.end() ? nullptr : &found->second;
}

void PanelSurface::changeLine(LineItem *line, const std::function<void(LineItem &)> &change)
{
    if (!line)
        return;
    // What the line covered before and what it covers now, if shown.
    if (line->visible)
        update(lineBounds(line->ends, line->width));
    // The old bounds are queued before this call because it may overwrite ends, width or
    // visibility. Hiding a line thus repaints only its old place, showing it only its new one.
    change(*line);
    if (line->visible)
        update(lineBounds(line->ends, line->width));
}

void PanelSurface::setLineEnds(const QString &name, QLineF ends)
{
    changeLine(namedLine(name), [ends](LineItem &line) { line.ends = ends; });
}

void PanelSurface::setLineVisible(const QString &name, bool visible)
{
    changeLine(namedLine(name), [visible](LineItem &line) { line.visible = visible; });
}

void PanelSurface::addGridLine(int index)
{
    if (index <= 0 || grid_.contains(index))
        return;
    // Takes the template's ends, colour and width as they are now; later changes to the template
    // do not reach the copy. The layout has to list the template.
    LineItem copy = *gridLine(0);
    copy.name = QStringLiteral("Line9(%1)").arg(index);
    copy.visible = false;
    grid_.emplace(index, copy);
}

void PanelSurface::setGridLineEnds(int index, QLineF ends)
{
    changeLine(gridLine(index), [ends](LineItem &line) { line.ends = ends; });
}

void PanelSurface::setGridLineWidth(int index, int width)
{
    changeLine(gridLine(index), [width](LineItem &line) { line.width = width; });
}

void PanelSurface::setGridLineVisible(int index, bool visible)
{
    changeLine(gridLine(index), [visible](LineItem &line) { line.visible = visible; });
}

void PanelSurface::paintEvent(QPaintEvent *event)
{
    ensureDrawingResolution();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), drawing_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Stroking a wide line costs far more than clipping it: only the lines
    // that reach into the dirty region are drawn.
    const QRegion &dirty = event->region();
    auto paintLine = [&painter, &dirty](const LineItem &line) {
        if (!line.visible || !dirty.intersects(lineBounds(line.ends, line.width)))
            return;
        painter.setPen(linePen(line.colour, line.width));
        painter.drawLine(line.ends);
    };
    // The copies go first so that the guides lie over them; the template itself is painted with
    // lines_.
    for (const auto &[index, line] : grid_)
        paintLine(line);
    for (const LineItem &line : lines_)
        paintLine(line);
}

void PanelSurface::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(toLessonButtons(event->button()), toShiftState(event->modifiers()),
                   event->position());
}

void PanelSurface::mouseMoveEvent(QMouseEvent *event)
{
    // A move has no button of its own, so the held set is sent, 0 if none; press and release send
    // the one that changed.
    emit mouseMove(toLessonButtons(event->buttons()), toShiftState(event->modifiers()),
                   event->position());
}

void PanelSurface::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(toLessonButtons(event->button()), toShiftState(event->modifiers()),
                 event->position());
}

} // namespace lesson
