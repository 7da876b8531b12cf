#include "desktop/window_keys.h"

#include "desktop/action_menu_popup.h"
#include "desktop/presenter_screen.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

namespace lesson {

namespace {

// A presenter sends the bare key; with Ctrl, Alt or Meta held it is some
// other command and keeps its usual meaning.
bool bare(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return held == Qt::NoModifier;
}

} // namespace

WindowKeys::WindowKeys(QWidget &window, PresenterScreen &screen)
    : QObject(&window), window_(window), screen_(screen)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Only keys meant for the lesson, on the window or full screen: a popup
    // such as the speed box's list is a window of its own and keeps its keys.
    if (!screen_.shows(static_cast<QWidget *>(watched)->window()))
        return false;
    return handleKeyPress(*static_cast<QKeyEvent *>(event));
}

bool WindowKeys::handleKeyPress(QKeyEvent &key)
{
    const QLineEdit *box = focusedBox();
    KeyPress press;
    press.key = teacherKey(key);
    press.repeat = key.isAutoRepeat();
    press.typing = box && !box->isReadOnly();
    press.selection = box && box->hasSelectedText();
    press.covered = screen_.covered();
    press.fullScreen = screen_.fullScreen();
    // Full screen the speed list is no window of its own: its keys reach the
    // full-screen view, and only this says that the list has them.
    press.listOpen = screen_.listOpen();
    press.menuOpen = menu_ && menu_->isOpen();
    const KeyAction action = keyAction(press);
    if (action.use == KeyAction::Use::usual)
        return false;
    perform(action);
    key.accept();
    return true;
}

void WindowKeys::perform(const KeyAction &action)
{
    switch (action.use) {
    case KeyAction::Use::usual:
    case KeyAction::Use::nothing: break;
    case KeyAction::Use::lesson:
        if (send_)
            send_(action.command);
        break;
    case KeyAction::Use::presenter: present(action.presenter); break;
    }
}

void WindowKeys::present(PresenterAction action)
{
    using P = PresenterAction;
    switch (action) {
    case P::none: break;
    case P::enterFullScreen: screen_.enterFullScreen(); break;
    case P::leaveFullScreen: screen_.leaveFullScreen(); break;
    case P::toggleFullScreen: screen_.toggleFullScreen(); break;
    case P::blank: screen_.cover(ScreenCover::Kind::black); break;
    case P::keySheet: screen_.cover(ScreenCover::Kind::keySheet); break;
    case P::uncover: screen_.uncover(); break;
    case P::copyPicture: copyWindowPicture(); break;
    case P::problemEditor:
    case P::closeProblemEditor:
        if (editor_)
            editor_(action == P::problemEditor);
        break;
    case P::closeMenu:
        if (menu_)
            menu_->close();
        break;
    case P::problemText:
    case P::shareSheet:
    case P::saveProblem:
    case P::openProblem:
        if (problemActions_)
            problemActions_(action);
        break;
    }
}

TeacherKey WindowKeys::teacherKey(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Copy))
        return TeacherKey::copy;
    if (key.matches(QKeySequence::Undo))
        return TeacherKey::undo;
    if (key.matches(QKeySequence::Save))
        return TeacherKey::save;
    if (key.matches(QKeySequence::Open))
        return TeacherKey::open;
    // Ctrl+Y and Ctrl+Shift+Z on every desktop, whatever its own redo.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (key.matches(QKeySequence::Redo) || (held == Qt::ControlModifier && key.key() == Qt::Key_Y) ||
        (held == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Z))
        return TeacherKey::redo;
    if (!bare(key))
        return TeacherKey::other;
    switch (key.key()) {
    case Qt::Key_PageDown: return TeacherKey::pageDown;
    case Qt::Key_Right: return TeacherKey::right;
    case Qt::Key_PageUp: return TeacherKey::pageUp;
    case Qt::Key_Left: return TeacherKey::left;
    case Qt::Key_P: return TeacherKey::p;
    case Qt::Key_Pause: return TeacherKey::pause;
    case Qt::Key_F: return TeacherKey::f;
    case Qt::Key_F1: return TeacherKey::f1;
    case Qt::Key_F5: return TeacherKey::f5;
    case Qt::Key_F11: return TeacherKey::f11;
    case Qt::Key_Escape: return TeacherKey::escape;
    case Qt::Key_Period: return TeacherKey::fullStop;
    case Qt::Key_B: return TeacherKey::b;
    case Qt::Key_H: return TeacherKey::h;
    case Qt::Key_L: return TeacherKey::l;
    case Qt::Key_M: return TeacherKey::m;
    case Qt::Key_E: return TeacherKey::e;
    case Qt::Key_Delete: return TeacherKey::del;
    case Qt::Key_T: return TeacherKey::t;
    case Qt::Key_S: return TeacherKey::s;
    default: return TeacherKey::other;
    }
}

QLineEdit *WindowKeys::focusedBox() const
{
    QWidget *focus = window_.focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->isEditable() ? combo->lineEdit() : nullptr;
    return qobject_cast<QLineEdit *>(focus);
}

void WindowKeys::copyWindowPicture()
{
    // Rendered at the screen's pixel ratio, so a projector's scale copies sharp.
    QGuiApplication::clipboard()->setImage(window_.grab().toImage());
}

} // namespace lesson
