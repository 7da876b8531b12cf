#include "window/qt/window_keys.h"

#include "window/qt/presenter_screen.h"

#include <QAbstractButton>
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

WindowKeys::WindowKeys(QWidget &window, QAbstractButton &next, PresenterScreen &screen)
    : QObject(&window), window_(window), next_(next), screen_(screen)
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
    // The black screen and the key sheet go at any key, which does nothing else.
    if (screen_.covered()) {
        screen_.uncover();
        key.accept();
        return true;
    }
    const auto act = [&key](const auto &action) {
        // A held key repeats: a switch must not flicker on and off.
        if (!key.isAutoRepeat() || key.key() == Qt::Key_PageDown || key.key() == Qt::Key_Right)
            action();
        key.accept();
        return true;
    };
    if (key.matches(QKeySequence::Copy)) {
        const QLineEdit *box = editableFocus();
        if (box && box->hasSelectedText())
            return false; // the box copies its selected text
        return act([this] { copyWindowPicture(); });
    }
    if (!bare(key))
        return false;
    // click() does nothing while the button is disabled, so a key releases
    // a wait exactly when a click on "次" would.
    const auto next = [this] { next_.click(); };
    const auto pause = [this] {
        if (pause_)
            pause_();
    };
    // Keys that cannot be typed: they act wherever the focus is.
    switch (key.key()) {
    case Qt::Key_PageDown: return act(next);
    case Qt::Key_Pause: return act(pause);
    case Qt::Key_F1: return act([this] { screen_.cover(ScreenCover::Kind::keySheet); });
    case Qt::Key_F5: return act([this] { screen_.enterFullScreen(); });
    case Qt::Key_F11: return act([this] { screen_.toggleFullScreen(); });
    case Qt::Key_Escape:
        if (!screen_.fullScreen())
            return false;
        return act([this] { screen_.leaveFullScreen(); });
    default: break;
    }
    // The others type or move the cursor in a box that takes typing.
    if (editableFocus())
        return false;
    switch (key.key()) {
    case Qt::Key_Right: return act(next);
    case Qt::Key_P: return act(pause);
    case Qt::Key_Period:
    case Qt::Key_B: return act([this] { screen_.cover(ScreenCover::Kind::black); });
    case Qt::Key_PageUp:
    case Qt::Key_Left: return act([] {}); // no step back, and no focus moved either
    default: return false;
    }
}

QLineEdit *WindowKeys::editableFocus() const
{
    QWidget *focus = window_.focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->isEditable() ? combo->lineEdit() : nullptr;
    auto *box = qobject_cast<QLineEdit *>(focus);
    return box && !box->isReadOnly() ? box : nullptr;
}

void WindowKeys::copyWindowPicture()
{
    // Rendered at the screen's pixel ratio, so a projector's scale copies sharp.
    QGuiApplication::clipboard()->setImage(window_.grab().toImage());
}

} // namespace lesson
