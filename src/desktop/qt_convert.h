#pragma once

#include "lesson/base/geometry.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QString>

#include <string_view>

// The layout table's plain types as the toolkit's, at the shell's edge.
namespace lesson::qt {

inline QColor colour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }
inline QRect rect(Rect r) { return QRect(r.x, r.y, r.w, r.h); }
inline QPointF point(PointF p) { return QPointF(p.x, p.y); }
inline QLineF line(LineEnds ends) { return QLineF(point(ends.from), point(ends.to)); }
inline QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace lesson::qt
