#include "lesson/window/teacher_keys.h"

#include <array>

namespace lesson {

namespace {

constexpr std::array kKeySheet = {
    KeySheetLine{"PageDown  →", "「次」を押す（1分進める）", "press 次: one minute on"},
    KeySheetLine{"P  Pause", "自動の動きを一時停止・再開", "pause or resume a run"},
    KeySheetLine{"F5", "全画面にする", "full screen"},
    KeySheetLine{"Esc", "全画面をやめる", "leave full screen"},
    KeySheetLine{"F  F11", "全画面の切り替え", "full screen on or off"},
    KeySheetLine{".  B", "画面を黒くする", "blank the screen"},
    KeySheetLine{"Ctrl+C", "画面の絵をコピー", "copy the window's picture"},
    KeySheetLine{"PageUp  ←", "なし（戻りません）", "nothing: no step back"},
    KeySheetLine{"F1", "このキー一覧", "this sheet"},
};

constexpr std::array kPresenterActionNames = {
    PresenterActionName{PresenterAction::none, "none"},
    PresenterActionName{PresenterAction::enterFullScreen, "enterFullScreen"},
    PresenterActionName{PresenterAction::leaveFullScreen, "leaveFullScreen"},
    PresenterActionName{PresenterAction::toggleFullScreen, "toggleFullScreen"},
    PresenterActionName{PresenterAction::blank, "blank"},
    PresenterActionName{PresenterAction::keySheet, "keySheet"},
    PresenterActionName{PresenterAction::uncover, "uncover"},
    PresenterActionName{PresenterAction::copyPicture, "copyPicture"},
};

} // namespace

KeyAction keyAction(const KeyPress &press)
{
    using K = TeacherKey;
    using A = KeyAction;
    using P = PresenterAction;
    // The black screen and the key sheet go at any key, which does nothing else.
    if (press.covered)
        return A::show(P::uncover);
    // A held key repeats: stepping on is fine, a switch must not flicker.
    const auto once = [&press](A action) { return press.repeat ? A::nothing() : action; };
    switch (press.key) {
    case K::other: return A::usual();
    case K::copy:
        // A box with selected text copies its text.
        return press.typing && press.selection ? A::usual() : once(A::show(P::copyPicture));
    // Keys that cannot be typed act wherever the focus is.
    case K::pageDown: return A::send(CommandKind::next);
    case K::pause: return once(A::send(CommandKind::togglePause));
    case K::f1: return once(A::show(P::keySheet));
    case K::f5: return once(A::show(P::enterFullScreen));
    case K::f11: return once(A::show(P::toggleFullScreen));
    case K::escape: return press.fullScreen ? once(A::show(P::leaveFullScreen)) : A::usual();
    default: break;
    }
    // The others type, or move the cursor, in a box that takes typing.
    if (press.typing)
        return A::usual();
    switch (press.key) {
    case K::right: return A::send(CommandKind::next);
    case K::p: return once(A::send(CommandKind::togglePause));
    case K::f: return once(A::show(P::toggleFullScreen));
    case K::fullStop:
    case K::b: return once(A::show(P::blank));
    case K::pageUp:
    case K::left: return A::nothing(); // no step back, and no focus moved either
    default: return A::usual();
    }
}

std::span<const PresenterActionName> presenterActionNames() { return kPresenterActionNames; }

std::span<const KeySheetLine> keySheet() { return kKeySheet; }

} // namespace lesson
