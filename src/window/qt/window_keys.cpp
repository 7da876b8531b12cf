#include "window/qt/window_keys.h"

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

WindowKeys::WindowKeys(QWidget &window, QAbstractButton &next)
    : QObject(&window), window_(window), next_(next)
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
    // Only keys meant for this window: a popup such as the speed box's list
    // is a window of its own and keeps its keys.
    if (static_cast<QWidget *>(watched)->window() != &window_)
        return false;
    return handleKeyPress(*static_cast<QKeyEvent *>(event));
}

bool WindowKeys::handleKeyPress(QKeyEvent &key)
{
    const bool pageDown = key.key() == Qt::Key_PageDown && bare(key);
    const bool right = key.key() == Qt::Key_Right && bare(key);
    if (pageDown || (right && !editableFocus())) {
        // click() does nothing while the button is disabled, so the key
        // releases a wait exactly when a click on "次" would.
        next_.click();
        key.accept();
        return true;
    }
    if (key.matches(QKeySequence::Copy)) {
        const QLineEdit *box = editableFocus();
        if (box && box->hasSelectedText())
            return false; // the box copies its selected text
        copyWindowPicture();
        key.accept();
        return true;
    }
    return false;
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
