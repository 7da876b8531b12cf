#pragma once

#include "lesson/window/teacher_keys.h"

#include <QObject>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace lesson {

class PresenterScreen;

// The teacher's keys (see keyAction for what each does) on the lesson's
// window, wherever the focus is in it, full screen or not, and also while a
// run waits inside a click. An application-wide event filter sees them
// before any control: a focused button, check box or the speed box would
// otherwise take them.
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
    static TeacherKey teacherKey(const QKeyEvent &key);
    // The focus widget as a box that takes typing, or null.
    QLineEdit *editableFocus() const;
    void copyWindowPicture();

    QWidget &window_;
    QAbstractButton &next_;
    PresenterScreen &screen_;
    std::function<void()> pause_;
};

} // namespace lesson
