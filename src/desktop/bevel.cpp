#include "desktop/bevel.h"

#include <QColor>
#include <QPainter>

namespace lesson {

namespace {

const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kLight(0xD4, 0xD0, 0xC8);

// One ring of the border, `inset` pixels inside `outer`. An invalid colour
// leaves its sides as they are.
void ring(QPainter &painter, const QRect &outer, int inset, QColor topLeft, QColor bottomRight)
{
    const int x = outer.x() + inset;
    const int y = outer.y() + inset;
    const int w = outer.width() - 2 * inset;
    const int h = outer.height() - 2 * inset;
    if (topLeft.isValid()) {
        painter.fillRect(x, y, w - 1, 1, topLeft);         // top
        painter.fillRect(x, y, 1, h - 1, topLeft);         // left
    }
    if (bottomRight.isValid()) {
        painter.fillRect(x, y + h - 1, w, 1, bottomRight); // bottom
        painter.fillRect(x + w - 1, y, 1, h, bottomRight); // right
    }
}

} // namespace

void Bevel::sunken(QPainter &painter, const QRect &outer)
{
    ring(painter, outer, 0, kShadow, kHighlight);
    ring(painter, outer, 1, kDarkShadow, kLight);
}

void Bevel::raised(QPainter &painter, const QRect &outer)
{
    // The inner top and left keep the face's own colour.
    ring(painter, outer, 0, kHighlight, kDarkShadow);
    ring(painter, outer, 1, QColor(), kShadow);
}

} // namespace lesson
