#pragma once

#include "lesson/window/teacher_keys.h"

#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace lesson {

class ActionMenuPopup;
class PresenterScreen;

// The teacher's keys (see keyAction for what each does) on the lesson's
// window, wherever the focus is in it, full screen or not, and also while a
// run waits inside a click. An application-wide event filter sees them
// before any control: a focused button, check box or the speed box would
// otherwise take them.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys that reach `window`'s widgets.
    WindowKeys(QWidget &window, PresenterScreen &screen);
    ~WindowKeys() override;

    // Where the keys' commands for the lesson go.
    void setSend(std::function<void(const Command &)> send) { send_ = std::move(send); }
    // Who opens (true) and closes the problem editor.
    void setEditor(std::function<void(bool)> editor) { editor_ = std::move(editor); }
    // The action menu, which Esc closes while it is open.
    void setMenu(ActionMenuPopup *menu) { menu_ = menu; }
    // Does what a key asks: the action menu's entries do it too.
    void perform(const KeyAction &action);
    // Who does the problem's actions: its text, sharing, saving and opening.
    void setProblemActions(std::function<void(PresenterAction)> act) { problemActions_ = std::move(act); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKeyPress(QKeyEvent &key);
    void present(PresenterAction action);
    static TeacherKey teacherKey(const QKeyEvent &key);
    // The focus widget as a box, typed in or a value box, or null.
    QLineEdit *focusedBox() const;
    void copyWindowPicture();

    QWidget &window_;
    PresenterScreen &screen_;
    std::function<void(const Command &)> send_;
    std::function<void(bool)> editor_;
    ActionMenuPopup *menu_ = nullptr;
    std::function<void(PresenterAction)> problemActions_;
};

} // namespace lesson
