/*
 * Draws the text twice, the light copy first, so that the ink covers it where the two overlap.
 */
#include "desktop/engraved_text.h"

#include <QPainter>
#include <QRectF>
#include <QString>

namespace lesson {

void EngravedText::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    painter.save();
    painter.setPen(light());
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(ink());
    painter.drawText(rect, flags, text);
    painter.restore();
}

} // namespace lesson
