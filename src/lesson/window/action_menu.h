#pragma once

// The action menu: every key's action without a keyboard, for a teacher at
// a touch screen or the mouse. A press held still on the window's title
// opens it; it lists each line of the key sheet that is a key's, its
// Japanese and its keys, and a choice does what that key does (the same
// KeyAction). Nothing of it shows until it is opened. Both shells draw it
// from the runs and fills given here, in window pixels, and hit it by
// entryAt.

#include "lesson/base/geometry.h"
#include "lesson/base/scene.h"
#include "lesson/window/key_sheet_look.h"
#include "lesson/window/teacher_keys.h"

#include <vector>

namespace lesson {

// The way in: a press on the title 「１次関数の利用」, held still.
class MenuHold {
public:
    // As long as a finger's long press on a tablet, and as far as a finger
    // may roll meanwhile (window pixels).
    static constexpr double kHoldMilliseconds = 500;
    static constexpr float kHoldSlop = 12;
    // Where the press must land: the title's rectangle as laid out.
    static Rect title();

    // A press at `at` (window pixels): 0 when it is not the way in, else
    // the press's number, which the shell hands back to held() once it
    // has been down kHoldMilliseconds.
    int pressed(PointF at);
    void moved(PointF at);
    void released();
    // Whether press `press` is still down and has not moved away: the menu opens.
    bool held(int press);

private:
    int press_ = 0;
    bool down_ = false;
    PointF from_;
};

// What the shell knows when the menu is laid out or chosen from.
struct MenuMoment {
    bool fullScreen = false;
};

struct ActionMenuEntry {
    const KeySheetLine *line;
    KeyAction action; // what the line's key does now
    bool enabled;     // the key would do something: else the entry is greyed and does nothing
};

// One filled rectangle of the menu (window pixels).
struct MenuFill {
    RectF rect;
    Rgb colour;
    friend bool operator==(const MenuFill &, const MenuFill &) = default;
};

struct ActionMenuLook {
    RectF box;                      // the whole menu; a press outside it closes the menu
    std::vector<MenuFill> fills;    // back to front: border, face, header, rules between entries
    std::vector<KeySheetRun> runs;  // every text, set as the key sheet's are
    std::vector<RectF> entryRects;  // where each entry takes a press, in entries' order
};

// The menu's texts.
inline constexpr const char *kActionMenuTitle = "操作メニュー";
inline constexpr const char *kActionMenuHint = "外をタップすると閉じる";

class ActionMenu {
public:
    // The entries: every key's line of the key sheet, in its order, with
    // what that key gives at this moment; an entry whose command a control
    // sends is enabled as that control is in `scene`.
    static std::vector<ActionMenuEntry> entries(const Scene &scene, MenuMoment moment);
    static ActionMenuLook look(const std::vector<ActionMenuEntry> &entries);

    // What a press at `at` (window pixels) is on: an entry's index, or one
    // of these.
    static constexpr int kOutside = -1; // closes the menu
    static constexpr int kOnMenu = -2;  // the header or a greyed entry: nothing
    static int entryAt(const ActionMenuLook &look, const std::vector<ActionMenuEntry> &entries, PointF at);
};

} // namespace lesson
