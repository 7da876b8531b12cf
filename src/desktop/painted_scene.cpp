#include "desktop/painted_scene.h"

#include "desktop/engraved_text.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace lesson {

namespace {

QPen itemPen(const PaintedScene::Item &item)
{
    QPen pen(item.fore, item.penWidth);
    if (item.kind == ItemKind::line) {
        pen.setCapStyle(item.dashed ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (item.dashed)
            pen.setDashPattern({18, 6}); // in pen widths; the dashed lines are 1 px wide
    } else {
        pen.setJoinStyle(Qt::MiterJoin);
    }
    return pen;
}

} // namespace

PaintedScene::Item &PaintedScene::add(Item item, const Item *inFrontOf)
{
    auto place = items_.end();
    if (inFrontOf) {
        place = std::find_if(items_.begin(), items_.end(),
                             [inFrontOf](const Item &it) { return &it == inFrontOf; });
    }
    Item &added = *items_.insert(place, std::move(item));
    repaint(QRect(), added);
    return added;
}

PaintedScene::Item *PaintedScene::find(QStringView name)
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [name](const Item &item) { return item.name == name; });
    return found == items_.end() ? nullptr : &*found;
}

const PaintedScene::Item *PaintedScene::find(QStringView name) const
{
    return const_cast<PaintedScene *>(this)->find(name);
}

QRect PaintedScene::bounds(const Item &item)
{
    // Wide borders and lines are centred on their outline; one pixel more
    // covers the rasteriser's rounding.
    const qreal reach = item.penWidth / 2.0 + 1.0;
    const QRectF box = item.kind == ItemKind::line
                           ? QRectF(item.line.p1(), item.line.p2()).normalized()
                           : item.rect;
    return box.adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void PaintedScene::repaint(QRect before, const Item &item)
{
    QRegion dirty(before);
    if (item.visible)
        dirty += bounds(item);
    if (!dirty.isEmpty())
        host_.update(dirty);
}

void PaintedScene::paint(QPainter &painter, const QRegion &dirty) const
{
    // Crisp shapes and lines; text keeps the platform's smoothing. Stroking
    // a wide line costs far more than clipping it, so only the items that
    // reach into the dirty region are drawn.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item &item : items_) {
        if (item.visible && dirty.intersects(bounds(item)))
            paintItem(painter, item);
    }
}

void PaintedScene::paintItem(QPainter &painter, const Item &item)
{
    switch (item.kind) {
    case ItemKind::label: {
        painter.fillRect(item.rect, item.back);
        painter.save();
        painter.setClipRect(item.rect, Qt::IntersectClip);
        painter.setFont(item.font);
        const int flags = int((item.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop
                              | Qt::TextSingleLine);
        if (item.enabled) {
            painter.setPen(item.fore);
            painter.drawText(item.rect, flags, item.text);
        } else {
            EngravedText::draw(painter, item.rect, flags, item.text);
        }
        painter.restore();
        break;
    }
    case ItemKind::rectangle:
    case ItemKind::oval: {
        QRectF outline = item.rect;
        if (item.penWidth > 0) {
            // A one-pixel border covers the shape's outermost pixels; wider
            // ones are centred on that ring.
            outline.adjust(0.5, 0.5, -0.5, -0.5);
            painter.setPen(itemPen(item));
        } else {
            painter.setPen(Qt::NoPen);
        }
        painter.setBrush(item.back);
        if (item.kind == ItemKind::oval)
            painter.drawEllipse(outline);
        else
            painter.drawRect(outline);
        break;
    }
    case ItemKind::line:
        painter.setPen(itemPen(item));
        painter.drawLine(item.line);
        break;
    }
}

} // namespace lesson
