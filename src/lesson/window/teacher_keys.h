#pragma once

#include "lesson/base/command.h"

#include <span>

namespace lesson {

// The keys of a teacher's keyboard and presenter remote, as both shells
// name them: bare keys (no Ctrl, Alt or Meta held), and the copy, undo and
// redo shortcuts.
enum class TeacherKey {
    other,
    pageDown, right, pageUp, left,
    p, pause,
    f, f1, f5, f11, escape,
    fullStop, b,
    h, l,
    del,             // Delete
    copy,            // Ctrl+C
    undo,            // Ctrl+Z
    redo,            // Ctrl+Y, Ctrl+Shift+Z
    m,               // the meetings, one by one
    e,               // the problem editor
    t, s,
    save,            // Ctrl+S
    open,            // Ctrl+O
};

// What the shell does itself when a key asks for it: the presenter's
// screen, and the clipboard.
enum class PresenterAction {
    none,
    enterFullScreen,
    leaveFullScreen,
    toggleFullScreen,
    blank,           // the black screen, until any key
    keySheet,        // the key sheet, until any key
    uncover,         // takes the black screen or the key sheet away
    copyPicture,     // the window's picture to the clipboard
    problemEditor,   // the problem editor over the window, filled with its problem
    closeProblemEditor, // the editor closed, nothing changed
    closeMenu,       // the action menu taken away, nothing chosen
    problemText,     // the problem's title and text in large type, until any key
    shareSheet,      // the sharing sheet: the link, its QR code, saving and opening
    saveProblem,     // the window's problem to a file
    openProblem,     // a problem from a file, into the window
};
struct PresenterActionName {
    PresenterAction action;
    const char *name;
};
std::span<const PresenterActionName> presenterActionNames();

// What a key press does: left to the control that has the focus, or used
// up, sending the lesson a command or the shell a presenter's action (or
// nothing: the lesson's key, with nothing to do, such as a held switch).
struct KeyAction {
    enum class Use { usual, lesson, presenter, nothing };
    Use use = Use::usual;
    Command command{};
    PresenterAction presenter = PresenterAction::none;

    static constexpr KeyAction usual() { return {}; }
    static constexpr KeyAction nothing() { return {Use::nothing, {}, PresenterAction::none}; }
    static constexpr KeyAction send(CommandKind kind) { return {Use::lesson, Command::of(kind), PresenterAction::none}; }
    static constexpr KeyAction show(PresenterAction action) { return {Use::presenter, {}, action}; }
    friend bool operator==(const KeyAction &, const KeyAction &) = default;
};

struct KeyPress {
    TeacherKey key = TeacherKey::other;
    bool repeat = false;     // the key is held down
    bool typing = false;     // the focus is in a box that takes typing
    bool selection = false;  // the focus is in a box, typing or a value box, with text selected
    bool covered = false;    // the black screen, the key sheet or the problem's text is up
    bool fullScreen = false;
    bool listOpen = false;   // a drop-down list (the speed list) is open
    bool editorOpen = false; // the problem editor is up, in the window itself
    bool menuOpen = false;   // the action menu is open
};

// The one table of the teacher's keys, for every shell.
KeyAction keyAction(const KeyPress &press);

// The key sheet (F1), in Japanese with English beside it. `key` is the
// key whose action the line tells, the first of its keys: the action
// menu offers it; a gesture's line has none (other).
struct KeySheetLine {
    TeacherKey key;
    const char *keys;
    const char *japanese;
    const char *english;
};
std::span<const KeySheetLine> keySheet();
inline constexpr const char *kKeySheetTitle = "キー操作　Keys";
inline constexpr const char *kKeySheetFooter = "どれかのキーで閉じる　Any key closes this sheet";

} // namespace lesson
