#include "lesson/window/action_menu.h"

#include "lesson/window/layout.h"
#include "lesson/window/look.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lesson {

namespace {

constexpr const char *kTitleLabel = "Label6";

const PaintedItem &titleLabel()
{
    for (const PaintedItem &item : LessonLayout::windowItems())
        if (std::strcmp(item.name, kTitleLabel) == 0)
            return item;
    return LessonLayout::windowItems().front();
}

// The menu opens under the title it was held on, in two columns of rows a
// finger can hit (44 px, a tablet's smallest target), as many rows as the
// key lines need; where they would run off the window the rows shrink.
constexpr double kLeft = 8;
constexpr double kTop = 40;       // under the title, which ends at 35
constexpr double kBottomMargin = 8;
constexpr int kColumns = 2;
constexpr double kEntryWidth = 372;
constexpr double kRowHeight = 44;
constexpr double kHeaderHeight = 36;
constexpr double kBorder = 2;
constexpr double kRule = 1;
// Inside an entry: its Japanese, then its keys, as the key sheet sets them.
constexpr double kPadding = 10;
constexpr double kJapaneseWidth = 212;
constexpr int kJapanesePixels = 16;  // 12 pt
constexpr int kKeysPixels = 13;
constexpr int kTitlePixels = 18;
constexpr int kHintPixels = 13;
constexpr double kHintWidth = 160;

// The header in the title's own blue and white, the entries black on white
// with their keys in the frames' blue, a greyed entry in a disabled
// caption's grey.
constexpr Rgb kFace = Rgb::hex(0xFFFFFF);
constexpr Rgb kJapaneseInk = Rgb::hex(0x000000);
constexpr Rgb kKeysInk = Rgb::hex(0x0000C0);
constexpr Rgb kRuleColour = Rgb::hex(0xC0C0C0);

// The control that sends `action`'s command, as a key pressing it would.
bool controlEnabled(const Scene &scene, const KeyAction &action)
{
    if (action.use != KeyAction::Use::lesson)
        return true;
    const ControlEntry *control = LessonLayout::findControl(action.command.kind);
    if (!control || !(control->command == action.command))
        return true;
    for (int i = 0; i < kControlCount; ++i)
        if (std::strcmp(LessonLayout::name(Control(i)), control->name) == 0)
            return scene[Control(i)].enabled;
    return true;
}

} // namespace

Rect MenuHold::title() { return titleLabel().rect; }

int MenuHold::pressed(PointF at)
{
    const Rect t = title();
    down_ = at.x >= float(t.x) && at.x < float(t.x + t.w) && at.y >= float(t.y) && at.y < float(t.y + t.h);
    if (!down_)
        return 0;
    from_ = at;
    return ++press_;
}

void MenuHold::moved(PointF at)
{
    if (down_ && std::hypot(at.x - from_.x, at.y - from_.y) > kHoldSlop)
        down_ = false;
}

void MenuHold::released() { down_ = false; }

bool MenuHold::held(int press)
{
    if (!down_ || press != press_)
        return false;
    // Held once: the rest of the press opens nothing more.
    down_ = false;
    return true;
}

std::vector<ActionMenuEntry> ActionMenu::entries(const Scene &scene, MenuMoment moment)
{
    std::vector<ActionMenuEntry> out;
    for (const KeySheetLine &line : keySheet()) {
        if (line.key == TeacherKey::other)
            continue;
        KeyPress press;
        press.key = line.key;
        press.fullScreen = moment.fullScreen;
        const KeyAction action = keyAction(press);
        const bool acts = action.use == KeyAction::Use::lesson || action.use == KeyAction::Use::presenter;
        out.push_back({&line, action, acts && controlEnabled(scene, action)});
    }
    return out;
}

ActionMenuLook ActionMenu::look(const std::vector<ActionMenuEntry> &entries)
{
    const int rows = std::max(1, int((entries.size() + kColumns - 1) / kColumns));
    const double room = LessonLayout::kClientHeight - kBottomMargin - kTop - kHeaderHeight - 2 * kBorder;
    const double row = std::min(kRowHeight, std::floor(room / rows));
    const double insideWidth = kColumns * kEntryWidth + (kColumns - 1) * kRule;
    const double insideHeight = kHeaderHeight + rows * row;
    ActionMenuLook look;
    look.box = {kLeft, kTop, insideWidth + 2 * kBorder, insideHeight + 2 * kBorder};
    const double left = kLeft + kBorder, top = kTop + kBorder;
    const Rgb header = titleLabel().back, headerInk = titleLabel().fore;
    look.fills.push_back({look.box, header});
    look.fills.push_back({{left, top + kHeaderHeight, insideWidth, rows * row}, kFace});
    for (int r = 1; r < rows; ++r)
        look.fills.push_back({{left, top + kHeaderHeight + r * row, insideWidth, kRule}, kRuleColour});
    for (int c = 1; c < kColumns; ++c)
        look.fills.push_back({{left + c * kEntryWidth + (c - 1) * kRule, top + kHeaderHeight, kRule, rows * row},
                              kRuleColour});
    look.runs.push_back({{left + kPadding, top, insideWidth - kHintWidth - 2 * kPadding, kHeaderHeight},
                         kActionMenuTitle, headerInk, true, kTitlePixels});
    look.runs.push_back({{left + insideWidth - kHintWidth - kPadding, top, kHintWidth, kHeaderHeight},
                         kActionMenuHint, headerInk, false, kHintPixels});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int column = int(i) / rows, r = int(i) % rows;
        const RectF rect{left + column * (kEntryWidth + kRule), top + kHeaderHeight + r * row, kEntryWidth, row};
        look.entryRects.push_back(rect);
        const bool on = entries[i].enabled;
        const double keysLeft = rect.x + kPadding + kJapaneseWidth + kPadding / 2;
        look.runs.push_back({{rect.x + kPadding, rect.y, kJapaneseWidth, row}, entries[i].line->japanese,
                             on ? kJapaneseInk : look::kEngravedInk, false, kJapanesePixels});
        look.runs.push_back({{keysLeft, rect.y, rect.x + kEntryWidth - kPadding - keysLeft, row},
                             entries[i].line->keys, on ? kKeysInk : look::kEngravedInk, true, kKeysPixels});
    }
    return look;
}

int ActionMenu::entryAt(const ActionMenuLook &look, const std::vector<ActionMenuEntry> &entries, PointF at)
{
    const auto inside = [at](const RectF &r) {
        return at.x >= r.x && at.x < r.x + r.w && at.y >= r.y && at.y < r.y + r.h;
    };
    if (!inside(look.box))
        return kOutside;
    for (std::size_t i = 0; i < look.entryRects.size() && i < entries.size(); ++i)
        if (inside(look.entryRects[i]))
            return entries[i].enabled ? int(i) : kOnMenu;
    return kOnMenu;
}

} // namespace lesson
