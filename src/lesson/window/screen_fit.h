#pragma once

// The lesson shown full screen: the window as laid out, scaled uniformly to
// the largest size that fits the screen and centred on it, the bars beside
// or above it left in the form's colour. Sizes are in the screen's logical
// pixels, so a scale factor the user set is already in them.

#include "lesson/window/layout.h"

#include <algorithm>
#include <cmath>

namespace lesson {

struct ScreenFit {
    double scale = 1;
    double left = 0; // where the window's top left lands on the screen
    double top = 0;
    friend bool operator==(const ScreenFit &, const ScreenFit &) = default;
};

constexpr ScreenFit fitToScreen(double screenWidth, double screenHeight,
                                double width = LessonLayout::kClientWidth,
                                double height = LessonLayout::kClientHeight)
{
    const double scale = std::min(screenWidth / width, screenHeight / height);
    return {scale, (screenWidth - width * scale) / 2, (screenHeight - height * scale) / 2};
}

// The fit moved onto whole device pixels, so the window's edges stay sharp;
// a screen with no size yet shows the window as designed.
inline ScreenFit onDevicePixels(ScreenFit fit, double devicePixelRatio)
{
    if (!(fit.scale > 0))
        fit.scale = 1;
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    fit.left = std::round(fit.left * ratio) / ratio;
    fit.top = std::round(fit.top * ratio) / ratio;
    return fit;
}

// Whether the window as laid out fits in the screen's free area; where it
// does not, the lesson opens fitted to the screen instead.
constexpr bool fitsOnScreen(double availableWidth, double availableHeight,
                            double width = LessonLayout::kClientWidth,
                            double height = LessonLayout::kClientHeight)
{
    return width <= availableWidth && height <= availableHeight;
}

} // namespace lesson
