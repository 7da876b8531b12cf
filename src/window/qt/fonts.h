#pragma once

#include <QFont>
#include <QString>

namespace lesson {

// The one Japanese gothic face of the window, and its sizes. The layout is
// drawn on a 96 dpi grid, so a size in points becomes round(pt × 4/3) pixels
// whatever the screen's own resolution.
class LessonFonts {
public:
    // The first installed face of the fallback list, checked against the
    // real family names (fontconfig aliases do not count).
    static QString face();

    static int pixelSize(double points);

    // The face at `points`, regular (weight 400) or bold (weight 700).
    static QFont font(double points, bool bold = false);

    // The window's default font: the face at 9 pt, regular.
    static QFont defaultFont();
};

} // namespace lesson
