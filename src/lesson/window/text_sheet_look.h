#pragma once

// How a sheet of text covers the screen until any key or a click, in both
// shells, as the key sheet does: the problem's title and text (T), and a
// problem that could not be opened, with why. Each shell only sets the
// runs it is given, as it sets the key sheet's.

#include "lesson/window/key_sheet_look.h"

#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// One text of the sheet, set as a key sheet's run is; it owns its text, a
// line of a teacher's text.
struct TextSheetRun {
    RectF rect;
    std::string text;
    Rgb colour;
    bool bold = false;
    int pixelSize = 0;
};

// On a covered screen of `width` × `height` pixels: the title in the key
// names' warm orange, bold; below it the body in white, broken into lines
// that fill the width (a line break in the text starts a new line), as
// large as lets the whole body fit and the title hold to one line, up to
// a tenth of the screen's height; and the key sheet's footer at the bottom. An empty body leaves the title alone.
std::vector<TextSheetRun> textSheetRuns(double width, double height, std::string_view title, std::string_view body);

// The problem's own sheet: its title (or 「問題」 when it has none) and
// its text (or, when it has none, that it has none).
inline constexpr const char *kUntitledProblem = "問題";
inline constexpr const char *kNoProblemText = "この問題には問題文がありません。";

} // namespace lesson
