#pragma once

#include <QFont>
#include <QString>

#include <functional>

namespace lesson {

// The one Japanese gothic face of the window, and its sizes. The layout is
// drawn on a 96 dpi grid, so a size in points becomes round(pt × 4/3) pixels
// whatever the screen's own resolution.
class LessonFonts {
public:
    // The first installed face of the fallback list, checked against the
    // real family names (fontconfig aliases do not count). When none is
    // installed, says so once on standard error and names the last one.
    static QString face();

    // The first face of the fallback list that `installed` says is there;
    // empty when none of them is.
    static QString firstInstalled(const std::function<bool(const QString &)> &installed);

    // The one line for standard error when no face of the list is installed.
    static const char *missingFaceAdvice();

    static int pixelSize(double points);

    // The face at `points`, regular (weight 400) or bold (weight 700). One
    // QFont per pixel size and weight, made once: every label, control and
    // axis label of a size shares its resolved font instead of resolving it
    // again.
    static QFont font(double points, bool bold = false);

    // The window's default font: the face at 9 pt, regular.
    static QFont defaultFont();
};

} // namespace lesson
