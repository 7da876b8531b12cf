#pragma once

#include "lesson/window/action_menu.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lesson {

class Lesson;
class PresenterScreen;

// The action menu on the lesson window: a press held on the title opens
// it over the window, in window pixels, so that full screen scales it with
// the rest; a press on an entry chosen and let go there does what its key
// does. A press anywhere else, or Esc, closes it. It opens and chooses
// inside a run's waits too, as every press there is handled.
class ActionMenuPopup : public QWidget {
    Q_OBJECT
public:
    // Watches the presses on `window`, shown by `screen`.
    ActionMenuPopup(QWidget &window, PresenterScreen &screen);
    ~ActionMenuPopup() override;

    // The lesson whose scene greys the entries, and where a chosen entry goes.
    void attach(const Lesson &lesson, std::function<void(const KeyAction &)> perform);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    const std::vector<ActionMenuEntry> &entries() const { return entries_; }
    const ActionMenuLook &look() const { return look_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool holdOnTitle(QEvent *event);
    bool closeOnPressElsewhere(QObject *watched, QEvent *event);
    int entryUnder(QPointF local) const;

    QWidget &window_;
    PresenterScreen &screen_;
    const Lesson *lesson_ = nullptr;
    std::function<void(const KeyAction &)> perform_;
    MenuHold hold_;
    std::vector<ActionMenuEntry> entries_;
    ActionMenuLook look_;
    int pressedEntry_ = ActionMenu::kOutside;
};

} // namespace lesson
