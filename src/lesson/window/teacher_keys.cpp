#include "lesson/window/teacher_keys.h"

#include "lesson/base/enumerators.h"

#include <array>

namespace lesson {

namespace {

using K = TeacherKey;

constexpr std::array kKeySheet = {
    KeySheetLine{K::pageDown, "PageDown  →", "「次」を押す（1分進める）", "press 次: one minute on"},
    KeySheetLine{K::p, "P  Pause", "自動の動きを一時停止・再開", "pause or resume a run"},
    KeySheetLine{K::f5, "F5", "全画面にする", "full screen"},
    KeySheetLine{K::escape, "Esc", "全画面をやめる", "leave full screen"},
    KeySheetLine{K::f, "F  F11", "全画面の切り替え", "full screen on or off"},
    KeySheetLine{K::fullStop, ".  B", "画面を黒くする", "blank the screen"},
    KeySheetLine{K::copy, "Ctrl+C", "画面の絵をコピー", "copy the window's picture"},
    KeySheetLine{K::pageUp, "PageUp  ←", "1分戻す（止めているとき）", "one minute back, while waiting"},
    KeySheetLine{K::undo, "Ctrl+Z", "書いた線を1本取り消す", "undo the last stroke"},
    KeySheetLine{K::redo, "Ctrl+Y  Ctrl+Shift+Z", "取り消しをやり直す", "redo"},
    KeySheetLine{K::other, "2本指・3本指タップ", "取り消し・やり直し（タッチ画面）", "undo, redo on a touch screen"},
    KeySheetLine{K::del, "Delete", "書いた線を全部消す", "clear all ink (Ctrl+Z restores)"},
    KeySheetLine{K::h, "H", "グラフの線を隠す・見せる", "hide or show the graph's lines"},
    KeySheetLine{K::l, "L", "線の名前 → 名前と式 → 消す", "line names, then with each 式, then off"},
    KeySheetLine{K::other, "Shift+ドラッグ", "まっすぐな線を書く", "a straight pen line"},
    KeySheetLine{K::f1, "F1", "このキー一覧", "this sheet"},
    KeySheetLine{K::m, "M", "出会いを1つずつ表示（全部で消す）", "reveal the next meeting; then hide all"},
    KeySheetLine{K::e, "E", "問題をつくる・変える", "write or change the problem"},
    KeySheetLine{K::t, "T", "問題文を大きく見せる", "show the problem's text"},
    KeySheetLine{K::s, "S", "問題を共有する（リンク・QR コード）", "share the problem: link, QR code"},
    KeySheetLine{K::save, "Ctrl+S", "問題をファイルに保存する", "save the problem to a file"},
    KeySheetLine{K::open, "Ctrl+O", "問題のファイルを開く", "open a problem file"},
    KeySheetLine{K::other, "題名を長押し", "キーの操作をメニューから選ぶ", "hold the title: every key's action in a menu"},
};

constexpr const char *nameOf(PresenterAction action)
{
    using P = PresenterAction;
    switch (action) {
    case P::none: return "none";
    case P::enterFullScreen: return "enterFullScreen";
    case P::leaveFullScreen: return "leaveFullScreen";
    case P::toggleFullScreen: return "toggleFullScreen";
    case P::blank: return "blank";
    case P::keySheet: return "keySheet";
    case P::uncover: return "uncover";
    case P::copyPicture: return "copyPicture";
    case P::problemEditor: return "problemEditor";
    case P::closeProblemEditor: return "closeProblemEditor";
    case P::closeMenu: return "closeMenu";
    case P::problemText: return "problemText";
    case P::shareSheet: return "shareSheet";
    case P::saveProblem: return "saveProblem";
    case P::openProblem: return "openProblem";
    }
    return nullptr;
}

constexpr auto kPresenterActionNames = enumeratorNames<PresenterActionName, PresenterAction, nameOf>();

} // namespace

KeyAction keyAction(const KeyPress &press)
{
    using A = KeyAction;
    using P = PresenterAction;
    // The black screen and the key sheet go at any key, which does nothing else.
    if (press.covered)
        return A::show(P::uncover);
    // Esc takes the action menu away first, as it closes a list.
    if (press.menuOpen && press.key == K::escape)
        return A::show(P::closeMenu);
    // An open list takes every key, Esc to close it, as a window of its own
    // would: full screen, Esc must not also leave full screen.
    if (press.listOpen)
        return A::usual();
    // A held key repeats: stepping on is fine, a switch must not flicker.
    const auto once = [&press](A action) { return press.repeat ? A::nothing() : action; };
    // The editor takes every key for its fields; Esc closes it, changing nothing.
    if (press.editorOpen)
        return press.key == K::escape ? once(A::show(P::closeProblemEditor)) : A::usual();
    switch (press.key) {
    case K::other: return A::usual();
    case K::copy:
        // A box with selected text copies its text, a value box too.
        return press.selection ? A::usual() : once(A::show(P::copyPicture));
    // In a box, undo and redo are the box's own.
    case K::undo: return press.typing ? A::usual() : once(A::send(CommandKind::undoInk));
    case K::redo: return press.typing ? A::usual() : once(A::send(CommandKind::redoInk));
    // Keys that cannot be typed act wherever the focus is.
    case K::pageDown: return A::send(CommandKind::next);
    // Back steps once a press: a held key would race the steps back.
    case K::pageUp: return once(A::send(CommandKind::stepBack));
    case K::pause: return once(A::send(CommandKind::togglePause));
    case K::f1: return once(A::show(P::keySheet));
    case K::f5: return once(A::show(P::enterFullScreen));
    case K::f11: return once(A::show(P::toggleFullScreen));
    case K::escape: return press.fullScreen ? once(A::show(P::leaveFullScreen)) : A::usual();
    // A box has no saving or opening of its own.
    case K::save: return once(A::show(P::saveProblem));
    case K::open: return once(A::show(P::openProblem));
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
    case K::left: return once(A::send(CommandKind::stepBack));
    case K::del: return once(A::send(CommandKind::clearInk));
    case K::h: return once(A::send(CommandKind::toggleTrace));
    case K::l: return once(A::send(CommandKind::toggleLineNames));
    case K::m: return once(A::send(CommandKind::revealMeeting));
    case K::e: return once(A::show(P::problemEditor));
    case K::t: return once(A::show(P::problemText));
    case K::s: return once(A::show(P::shareSheet));
    default: return A::usual();
    }
}

std::span<const PresenterActionName> presenterActionNames() { return kPresenterActionNames; }

std::span<const KeySheetLine> keySheet() { return kKeySheet; }

} // namespace lesson
