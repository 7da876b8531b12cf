#pragma once

#include "lesson/window/look.h"

#include <QRect>

class QColor;
class QPainter;

namespace lesson {

// The classic two-pixel 3-D border: sunken for the graph panel, the text
// boxes and a pressed button, raised for a button at rest. Drawn as
// whole-pixel rectangles rather than one-pixel lines: a cosmetic line lands
// half a pixel off at a projector's fractional scale and leaves a row of
// device pixels unpainted.
class Bevel {
public:
    static constexpr int kWidth = look::kBevelWidth;

    static void sunken(QPainter &painter, const QRect &outer);
    static void raised(QPainter &painter, const QRect &outer);

    // What the border leaves inside `outer`.
    static QRect inside(const QRect &outer)
    {
        return outer.adjusted(kWidth, kWidth, -kWidth, -kWidth);
    }
};

} // namespace lesson
