#pragma once

// How the key sheet (F1) looks, in both shells: its texts, where each one
// stands on the covered screen, its colour, weight and size. Each shell
// only sets the runs it is given.

#include "lesson/base/geometry.h"

#include <vector>

namespace lesson {

// What lies behind the sheet, and the black screen's colour too.
inline constexpr Rgb kCoverBack = Rgb::hex(0x000000);

// One text of the sheet: set in the lesson's face at `pixelSize`, at the
// left of `rect` and centred on its height, clipped to it.
struct KeySheetRun {
    RectF rect;
    const char *text = "";
    Rgb colour;
    bool bold = false;
    int pixelSize = 0;
    friend bool operator==(const KeySheetRun &, const KeySheetRun &) = default;
};

// The sheet's runs on a covered screen of `width` × `height` pixels: the
// title, each key line's keys, Japanese and English, then the footer.
std::vector<KeySheetRun> keySheetRuns(double width, double height);

} // namespace lesson
