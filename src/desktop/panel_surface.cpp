/*
 * Keeps the panel's drawing as up to two images at different pixel ratios, the one shown in front,
 * and lays the line items over it in the paint event. Until a segment is drawn, a scale other than
 * 1 is set or drawing() is called, there are no images and the held drawing is painted straight to
 * the widget. After that each new text or segment is stroked into every image through a painter
 * left open between pieces, so switching scales only swaps images. Painters must be ended before
 * an image is read, moved or replaced. Between beginRepair and endRepair all strokes are clipped
 * to one area and repaint requests wait for the end.
 */
#include "desktop/panel_surface.h"

#include "desktop/fonts.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/window/layout.h"
#include "desktop/qt_convert.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace lesson {

namespace {

const QColor kBack = qt::colour(LessonLayout::kPanelBack);
const QColor kFore = qt::colour(LessonLayout::kPanelFore);

// A painter on the drawing in panel pixels. A painter scales by an image's
// pixel ratio only from 1 up, so a ratio below 1 (full screen on a screen
// smaller than the window) is applied here.
void toPanelPixels(QPainter &painter, const QImage &drawing)
{
    // At ratio 2 the painter already scales by 2, so nothing is added. At ratio 0.5 it scales by
    // 1, so 0.5 / 1 is applied here.
    const qreal applied = painter.deviceTransform().m11();
    if (applied > 0 && !qFuzzyCompare(applied, drawing.devicePixelRatio()))
        painter.scale(drawing.devicePixelRatio() / applied, drawing.devicePixelRatio() / applied);
}

// Where a printed text stands, in its face's metrics.
QRectF boundsOf(const DrawnText &print, const QFontMetricsF &metrics)
{
    // A centred text at x 100 that is 40 wide starts at 80. The y given is the top of the text,
    // not its baseline.
    const qreal width = metrics.horizontalAdvance(qt::text(print.utf8));
    return QRectF(print.centred ? print.at.x - width / 2 : print.at.x, print.at.y, width, metrics.height());
}

QPen linePen(QColor colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

PanelSurface::PanelSurface(QWidget *parent) : QWidget(parent), lines_(*this)
{
    // Qt erases nothing behind an opaque widget, so paintEvent has to cover every pixel of its
    // region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, penMoved is also emitted while no button is held, so a receiver can't take
    // a move for a stroke.
    setMouseTracking(true);
    for (const PanelLineEntry &entry : LessonLayout::panelLines()) {
        PaintedScene::Item item;
        item.name = QString::fromUtf8(entry.name);
        item.line = qt::line(entry.line);
        item.fore = qt::colour(entry.colour);
        item.penWidth = entry.width;
        // The scene is a list whose items never move, so the address kept in firstGuide_ stays
        // good as more lines are added.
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

// A name already present gives back that line as it is, visible or not. A new one goes directly
// behind the first guide, and so in front of the grid lines added earlier. The template must
// already be among the scene's items.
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
    // Set first, because the image size is worked out from it. Back at scale 1, a panel that still
    // has no picture goes on without one.
    presentationScale_ = scale;
    // Scaled, the panel shows a picture at the screen's pixels.
    if (scale != 1)
        ensureDrawingResolution();
    else
        fitPictures();
    update();
}

PanelSurface::Picture PanelSurface::pictureAt(qreal ratio) const
{
    // A panel 800 wide at ratio 1.5 gets 1200 pixels. The ratio is stored in the image so that
    // painting still counts in panel pixels.
    Picture picture{QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32), nullptr};
    picture.image.setDevicePixelRatio(ratio);
    picture.image.fill(kBack);
    // Everything drawn is drawn again at its pixels, never stretched.
    QPainter painter(&picture.image);
    toPanelPixels(painter, picture.image);
    paintHeld(painter);
    return picture;
}

void PanelSurface::paintHeld(QPainter &painter) const
{
    if (held_)
        held_->visitShown([&](const Drawn &drawn) { std::visit([&](const auto &item) { paint(painter, item); }, drawn); });
}

void PanelSurface::keepPictureAt(qreal scale)
{
    // Before the first segment the scale is only noted; makePictures reads it when that segment
    // comes.
    keptScale_ = scale;
    if (linesDrawn_ && !paintsWithoutPicture())
        makeKeptPicture();
}

void PanelSurface::fitPictures()
{
    if (!paintsWithoutPicture())
        ensureDrawingResolution();
}

void PanelSurface::makePictures()
{
    ensureDrawingResolution();
    if (linesDrawn_ && keptScale_)
        makeKeptPicture();
}

// Leaves the shown picture in front and the one for keptScale_ behind it. If either already has
// that size and ratio, as when both scales are equal, nothing is drawn again.
void PanelSurface::makeKeptPicture()
{
    ensureDrawingResolution();
    const qreal ratio = devicePixelRatioF() * *keptScale_;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    for (const Picture &kept : pictures_) {
        if (kept.image.size() == pixels && kept.image.devicePixelRatio() == ratio)
            return;
    }
    // Growing the vector may move the images, and an open painter points at its image's address.
    // painterOn opens new ones when the next piece comes.
    endPainting();
    pictures_.resize(1);
    pictures_.push_back(pictureAt(ratio));
}

// Brings the picture for the present screen and scale to the front. With ratios 1 and 1.5 held,
// going to 1.5 swaps them and going back swaps again, without drawing. If a third ratio is needed,
// it is drawn in front, the one shown before moves second and the other is dropped.
void PanelSurface::ensureDrawingResolution()
{
    const qreal ratio = devicePixelRatioF() * presentationScale_;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const auto fits = [&](const Picture &kept) {
        return kept.image.size() == pixels && kept.image.devicePixelRatio() == ratio;
    };
    if (!pictures_.empty() && fits(pictures_.front()))
        return;
    endPainting();
    const auto kept = std::find_if(pictures_.begin(), pictures_.end(), fits);
    if (kept != pictures_.end()) {
        std::iter_swap(pictures_.begin(), kept);
        return;
    }
    // A new screen or scale: the picture shown before is kept beside it.
    pictures_.insert(pictures_.begin(), pictureAt(ratio));
    pictures_.resize(std::min<std::size_t>(pictures_.size(), 2));
}

QPainter &PanelSurface::painterOn(Picture &picture) const
{
    if (!picture.painter) {
        picture.painter = std::make_unique<QPainter>(&picture.image);
        // The scaling comes before the clip, so repair_ is read in panel pixels whatever the
        // picture's ratio. A painter opened in the middle of a repair gets the clip here.
        toPanelPixels(*picture.painter, picture.image);
        if (repair_)
            picture.painter->setClipRect(*repair_);
    }
    return *picture.painter;
}

void PanelSurface::endPainting()
{
    for (Picture &picture : pictures_)
        picture.painter.reset();
}

const QImage &PanelSurface::drawing()
{
    ensureDrawingResolution();
    // Ended so that the image is complete and free to be drawn. The reference returned holds only
    // until the pictures are next swapped or replaced.
    endPainting();
    return pictures_.front().image;
}

void PanelSurface::setDrawing(const PanelDrawing &drawing)
{
    held_ = &drawing;
}

// Blanks the pictures only. The held drawing is left alone, and a panel without pictures shows
// whatever that holds at the next paint. linesDrawn_ also stays set.
void PanelSurface::clear()
{
    fitPictures();
    endPainting();
    for (Picture &picture : pictures_)
        picture.image.fill(kBack);
    update();
}

void PanelSurface::beginRepair(RectF area)
{
    // This may end painters and swap pictures, so it comes before any painter is opened for the
    // repair. An area from 10.3 to 15.5 then widens to 10 to 16.
    fitPictures();
    // Whole panel pixels, so that every picture clears and clips the same.
    repair_ = QRectF(QRectF(area.x, area.y, area.w, area.h).toAlignedRect());
    for (Picture &picture : pictures_) {
        QPainter &painter = painterOn(picture);
        // A painter left open by earlier pieces has no clip yet, since painterOn sets one only on
        // opening.
        painter.setClipRect(*repair_);
        painter.fillRect(*repair_, kBack);
    }
}

void PanelSurface::endRepair()
{
    // Without a repair begun this does nothing.
    if (!repair_)
        return;
    for (Picture &picture : pictures_) {
        if (picture.painter)
            picture.painter->setClipping(false);
    }
    update(repair_->toAlignedRect());
    repair_.reset();
    // A line came during the repair: the pictures are made from the whole
    // drawing, now that it holds again all it shows.
    if (paintsWithoutPicture() && linesDrawn_)
        makePictures();
}

QRectF PanelSurface::textBounds(const DrawnText &print) const
{
    return boundsOf(print, QFontMetricsF(LessonFonts::font(print.points)));
}

QRectF PanelSurface::paint(QPainter &painter, const DrawnText &print) const
{
    const QFont font = LessonFonts::font(print.points);
    const QFontMetricsF metrics(font);
    const QRectF bounds = boundsOf(print, metrics);
    painter.setFont(font);
    painter.setPen(kFore);
    // drawText at a point takes the baseline, so the ascent is added to the top.
    painter.drawText(QPointF(bounds.x(), bounds.y() + metrics.ascent()), qt::text(print.utf8));
    return bounds;
}

QRectF PanelSurface::paint(QPainter &painter, const DrawnSegment &segment) const
{
    return paintSegment(painter, segment.from, segment.to, segment.width, segment.colour);
}

QRectF PanelSurface::paintSegment(QPainter &painter, PointF from, PointF to, int width,
                                  std::optional<Rgb> colour) const
{
    const QLineF line(qt::point(from), qt::point(to));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen(colour ? qt::colour(*colour) : kFore, width));
    painter.drawLine(line);
    // A new item is a line by default, so bounds() gives the segment's reach: a line from x 10 to
    // 20 at width 3 reaches 2.5 further each way and covers 7 to 23.
    PaintedScene::Item item;
    item.line = line;
    item.penWidth = width;
    return PaintedScene::bounds(item);
}

void PanelSurface::print(const DrawnText &text)
{
    fitPictures();
    // With no picture the text isn't drawn here. Only its bounds are marked, and paintEvent draws
    // it from the held drawing, which must contain it by then.
    QRectF bounds = paintsWithoutPicture() ? textBounds(text) : QRectF();
    for (Picture &picture : pictures_)
        bounds = paint(painterOn(picture), text);
    if (!repair_)
        update(bounds.adjusted(-2, -2, 2, 2).toAlignedRect());
}

void PanelSurface::drawSegment(PointF from, PointF to, std::optional<Rgb> colour)
{
    // The kept picture is drawn from what the drawing holds, which this
    // segment joins only after it is drawn: made first, it takes it below.
    const bool firstLine = !linesDrawn_;
    // Set before makePictures, which makes the kept picture only once this is true.
    linesDrawn_ = true;
    if (paintsWithoutPicture() && repair_)
        return; // the pictures are made as the repair ends
    if (firstLine)
        makePictures();
    else
        ensureDrawingResolution();
    // In panel pixels, so every picture gives the same bounds and the last will do.
    QRectF bounds;
    for (Picture &picture : pictures_)
        bounds = paintSegment(painterOn(picture), from, to, penWidth_, colour);
    if (!repair_)
        update(bounds.toAlignedRect());
}

void PanelSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (paintsWithoutPicture()) {
        painter.fillRect(rect(), kBack);
        paintHeld(painter);
    } else {
        painter.drawImage(QPointF(0, 0), drawing());
    }
    // Drawn last, since the drawing beneath has just covered the whole region.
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
