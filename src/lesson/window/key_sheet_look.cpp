#include "lesson/window/key_sheet_look.h"

#include "lesson/window/teacher_keys.h"

#include <algorithm>

namespace lesson {

namespace {

// The key names stand out in the form's warm orange, the Japanese in white
// and the English beside it in grey, read second.
constexpr Rgb kKeysInk = Rgb::hex(0xFFC080);
constexpr Rgb kJapaneseInk = Rgb::hex(0xFFFFFF);
constexpr Rgb kEnglishInk = Rgb::hex(0xC0C0C0);

// Sized to the screen it covers, legible from the back of the room: a row
// for each key line, and five and a half more for the title's row and a
// half above them and the footer's below.
constexpr double kExtraRows = 5.5;
constexpr double kTitleRow = 1.0;   // the title's top, in rows
constexpr double kFirstKeyRow = 2.5;
constexpr double kFooterGap = 0.5;  // between the last key line and the footer
// Across the screen: a margin each side, then the three columns.
constexpr double kMargin = 0.06;
constexpr double kKeysColumn = 0.2;
constexpr double kJapaneseColumn = 0.4;
// The text's size: half a row, never below 8 px.
constexpr double kFontShareOfRow = 0.55;
constexpr int kSmallestPixelSize = 8;

} // namespace

std::vector<KeySheetRun> keySheetRuns(double width, double height)
{
    const double row = height / (double(keySheet().size()) + kExtraRows);
    const int px = std::max(kSmallestPixelSize, int(row * kFontShareOfRow));
    const double left = width * kMargin;
    const double keysWidth = width * kKeysColumn;
    const double japaneseWidth = width * kJapaneseColumn;
    const double wholeWidth = width - 2 * left;
    std::vector<KeySheetRun> runs;
    runs.reserve(3 * keySheet().size() + 2);
    runs.push_back({{left, row * kTitleRow, wholeWidth, row}, kKeySheetTitle, kKeysInk, true, px});
    double y = row * kFirstKeyRow;
    for (const KeySheetLine &line : keySheet()) {
        runs.push_back({{left, y, keysWidth, row}, line.keys, kKeysInk, true, px});
        runs.push_back({{left + keysWidth, y, japaneseWidth, row}, line.japanese, kJapaneseInk, false, px});
        runs.push_back({{left + keysWidth + japaneseWidth, y, wholeWidth - keysWidth - japaneseWidth, row},
                        line.english, kEnglishInk, false, px});
        y += row;
    }
    runs.push_back({{left, y + row * kFooterGap, wholeWidth, row}, kKeySheetFooter, kEnglishInk, false, px});
    return runs;
}

} // namespace lesson
