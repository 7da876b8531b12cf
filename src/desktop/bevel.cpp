/*
 * Draws the border as two nested one-pixel rings, the second one pixel further in; only the ring
 * colours tell sunken from raised.
 */
#include "desktop/bevel.h"

#include "desktop/qt_convert.h"
#include "lesson/window/look.h"

#include <QColor>
#include <QPainter>

namespace lesson {

namespace {


// One ring of the border, `inset` pixels inside `outer`.
void ring(QPainter &painter, const QRect &outer, int inset, const look::BevelRing &colours)
{
    const int x = outer.x() + inset;
    const int y = outer.y() + inset;
    const int w = outer.width() - 2 * inset;
    const int h = outer.height() - 2 * inset;
    // Without a top-left colour those two sides keep whatever was painted there before.
    if (colours.hasTopLeft) {
        const QColor topLeft = qt::colour(colours.topLeft);
        // One pixel short, so that the top-right and bottom-left corners go to the other colour:
        // in a ring 10 wide starting at 0, the top covers x 0 to 8 and the right side x 9.
        painter.fillRect(x, y, w - 1, 1, topLeft);         // top
        painter.fillRect(x, y, 1, h - 1, topLeft);         // left
    }
    {
        const QColor bottomRight = qt::colour(colours.bottomRight);
        painter.fillRect(x, y + h - 1, w, 1, bottomRight); // bottom
        painter.fillRect(x + w - 1, y, 1, h, bottomRight); // right
    }
}

void rings(QPainter &painter, const QRect &outer, const look::BevelRings &rings)
{
    ring(painter, outer, 0, rings.outer);
    ring(painter, outer, 1, rings.inner);
}

} // namespace

void Bevel::sunken(QPainter &painter, const QRect &outer) { rings(painter, outer, look::kSunken); }

void Bevel::raised(QPainter &painter, const QRect &outer) { rings(painter, outer, look::kRaised); }

} // namespace lesson
