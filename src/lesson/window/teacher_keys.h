#pragma once

#include <span>

namespace lesson {

// The keys of a teacher's keyboard and presenter remote, as both shells
// name them: bare keys (no Ctrl, Alt or Meta held), and the copy shortcut.
enum class TeacherKey {
    other,
    pageDown, right, pageUp, left,
    p, pause,
    f, f1, f5, f11, escape,
    fullStop, b,
    copy,
};

// What a key press does. `usual` leaves the key to the control that has
// the focus; every other action uses the key up.
enum class KeyAction {
    usual,
    nothing,         // the lesson's key, with nothing to do (no step back; a held switch)
    next,            // presses 「次」, which does nothing while disabled
    pause,           // pauses or resumes the automatic runs
    enterFullScreen,
    leaveFullScreen,
    toggleFullScreen,
    blank,           // the black screen, until any key
    keySheet,        // the key sheet, until any key
    uncover,         // takes the black screen or the key sheet away
    copyPicture,     // the window's picture to the clipboard
};

struct KeyPress {
    TeacherKey key = TeacherKey::other;
    bool repeat = false;     // the key is held down
    bool typing = false;     // the focus is in a box that takes typing
    bool selection = false;  // ... and it has text selected
    bool covered = false;    // the black screen or the key sheet is up
    bool fullScreen = false;
};

// The one table of the teacher's keys, for every shell.
KeyAction keyAction(const KeyPress &press);

// The key sheet (F1), in Japanese with English beside it.
struct KeySheetLine {
    const char *keys;
    const char *japanese;
    const char *english;
};
std::span<const KeySheetLine> keySheet();
inline constexpr const char *kKeySheetTitle = "キー操作　Keys";
inline constexpr const char *kKeySheetFooter = "どれかのキーで閉じる　Any key closes this sheet";

} // namespace lesson
