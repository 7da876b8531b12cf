#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace lesson {

class PresenterScreen;

// The lesson window's own keys, wherever the focus is in it, full screen or
// not, and also while a run waits inside a click:
// - PageDown, and the right arrow, press "次" as a click would, so a
//   presenter's "next" steps a manual run (or a paused one); while "次" is
//   disabled they do nothing.
// - P and Pause pause an automatic run and resume it.
// - F5 enters full screen and Esc leaves it (a presenter's start button
//   sends them in turn); F11 switches.
// - "." and B blank the screen to black, F1 shows the key sheet; either
//   stays until any key.
// - PageUp and the left arrow, a presenter's "back", do nothing: the lesson
//   has no step back.
// - Ctrl+C puts the window's picture on the clipboard for worksheets.
// In a box that takes typing (the text boxes, the speed box) the keys that
// type or edit there keep that meaning: P, ".", B, the arrows, PageUp, and
// Ctrl+C with selected text. The F-keys, PageDown, Pause and Esc act there
// too. Space is never taken: it presses the focused button.
// An application-wide event filter sees these keys before any control: a
// focused button, check box or the speed box would otherwise take them.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys that reach `window`'s widgets; `next` is its "次".
    WindowKeys(QWidget &window, QAbstractButton &next, PresenterScreen &screen);
    ~WindowKeys() override;

    // What P and Pause do: the lesson's pause.
    void setPause(std::function<void()> pause) { pause_ = std::move(pause); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKeyPress(QKeyEvent &key);
    // The focus widget as a box that takes typing, or null.
    QLineEdit *editableFocus() const;
    void copyWindowPicture();

    QWidget &window_;
    QAbstractButton &next_;
    PresenterScreen &screen_;
    std::function<void()> pause_;
};

} // namespace lesson
