#pragma once

#include "desktop/qt_convert.h"
#include "lesson/window/look.h"

#include <QColor>

class QPainter;
class QRectF;
class QString;

namespace lesson {

// The classic look of a disabled caption: grey text over a white copy one
// pixel below and to the right. It stays legible on the form's dark green
// and on a button's face, where flat grey does not.
class EngravedText {
public:
    static QColor ink() { return qt::colour(look::kEngravedInk); }
    static QColor light() { return qt::colour(look::kEngravedLight); }

    // Draws `text` in `rect` with the painter's font; `flags` as for
    // QPainter::drawText.
    static void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);
};

} // namespace lesson
