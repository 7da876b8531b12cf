#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace lesson {

// The lesson window's own keys, wherever the focus is in it and also while a
// run waits inside a click:
// - PageDown, and the right arrow outside an editable box, press "次" as a
//   click would, so a wireless presenter steps a manual run; while "次" is
//   disabled they do nothing. In an editable box the right arrow moves the
//   cursor as usual.
// - Ctrl+C puts the window's picture on the clipboard for worksheets. In an
//   editable box with selected text it copies that text as usual instead.
// An application-wide event filter sees these keys before any control: a
// focused button, check box or the speed box would otherwise take them.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys that reach `window`'s widgets; `next` is its "次".
    WindowKeys(QWidget &window, QAbstractButton &next);
    ~WindowKeys() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKeyPress(QKeyEvent &key);
    // The focus widget as a box that takes typing, or null.
    QLineEdit *editableFocus() const;
    void copyWindowPicture();

    QWidget &window_;
    QAbstractButton &next_;
};

} // namespace lesson
