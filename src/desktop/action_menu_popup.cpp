/*
 * Turns a held press into a menu laid over the lesson window, and a press and release on one of
 * its entries into a call of the attached callback. A single event filter serves both states:
 * closed, it feeds the window's mouse events to the hold; open, it also sits on the application
 * and looks for presses beside the menu. The layout is taken afresh at each opening, and painting
 * and hit-testing both read that copy. Until attach() has given it a lesson, open() does nothing.
 */
#include "desktop/action_menu_popup.h"

#include "desktop/fonts.h"
#include "desktop/full_screen_view.h"
#include "desktop/presenter_screen.h"
#include "lesson/window/lesson.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace lesson {

namespace {

QColor colour(Rgb rgb) { return QColor::fromRgb(rgb.hex()); }

} // namespace

ActionMenuPopup::ActionMenuPopup(QWidget &window, PresenterScreen &screen)
    : QWidget(&window), window_(window), screen_(screen)
{
    setObjectName(QStringLiteral("actionMenu"));
    setFocusPolicy(Qt::NoFocus);
    // Qt erases nothing before paintEvent now, so the fills of the look have to cover the whole
    // menu.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    window.installEventFilter(this);
}

ActionMenuPopup::~ActionMenuPopup()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void ActionMenuPopup::attach(const Lesson &lesson, std::function<void(const KeyAction &)> perform)
{
    lesson_ = &lesson;
    perform_ = std::move(perform);
}

void ActionMenuPopup::open()
{
    if (isOpen() || !lesson_)
        return;
    entries_ = ActionMenu::entries(lesson_->scene(), {screen_.fullScreen()});
    look_ = ActionMenu::look(entries_);
    const RectF box = look_.box;
    setGeometry(QRectF(box.x, box.y, box.w, box.h).toAlignedRect());
    // A release is matched against this, so a press left from the last opening cannot choose an
    // entry.
    pressedEntry_ = ActionMenu::kOutside;
    // Every press of the application while it is open: one beside it closes it.
    QCoreApplication::instance()->installEventFilter(this);
    show();
    raise();
}

void ActionMenuPopup::close()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    hide();
}

bool ActionMenuPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (isOpen())
        return closeOnPressElsewhere(watched, event);
    if (watched == &window_)
        return holdOnTitle(event);
    return false;
}

bool ActionMenuPopup::holdOnTitle(QEvent *event)
{
    const auto at = [event] {
        const QPointF p = static_cast<QMouseEvent *>(event)->position();
        return PointF{float(p.x()), float(p.y())};
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The timer is not cancelled on release, so it carries its press's number and asks the
        // hold about that press when it fires. A zero starts no timer. The cover is tested at that
        // moment too, as it may have come up during the wait.
        if (const int press = hold_.pressed(at())) {
            QTimer::singleShot(int(MenuHold::kHoldMilliseconds), this, [this, press] {
                if (hold_.held(press) && !screen_.covered())
                    open();
            });
        }
        break;
    case QEvent::MouseMove: hold_.moved(at()); break;
    case QEvent::MouseButtonRelease: hold_.released(); break;
    default: break;
    }
    return false;
}

bool ActionMenuPopup::closeOnPressElsewhere(QObject *watched, QEvent *event)
{
    // A finger on a touch screen comes as the mouse: no widget here takes touches.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    // Qt hands a press to the native window object before the widget under it. Only the second
    // delivery tells where the press landed, so the first passes.
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == this || isAncestorOf(widget))
        return false;
    // Full screen a press comes to the view first, which hands it on to the
    // window's widget under it: on the menu, it is the menu's.
    if (FullScreenView *view = screen_.fullScreenView(); view && widget == view->viewport()) {
        const QPointF at = view->toWindow(static_cast<QMouseEvent *>(event)->position());
        if (geometry().contains(at.toPoint()))
            return false;
    }
    close();
    // The closing press is swallowed: the widget under it does not act on it, and the window's own
    // filter does not see it, so it starts no new hold.
    return true;
}

int ActionMenuPopup::entryUnder(QPointF local) const
{
    // The look is laid out in window pixels: with the box at (100, 40), a local point (5, 5) is
    // looked up as (105, 45).
    return ActionMenu::entryAt(look_, entries_,
                               {float(local.x() + look_.box.x), float(local.y() + look_.box.y)});
}

void ActionMenuPopup::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressedEntry_ = entryUnder(event->position());
}

void ActionMenuPopup::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const int entry = entryUnder(event->position());
    // Sliding from one entry to another before letting go chooses neither, and the menu stays
    // open.
    if (entry < 0 || entry != pressedEntry_)
        return;
    // Closed first: the action may run a whole step inside this release,
    // and the black screen or the sheet then lies over nothing of it.
    const KeyAction action = entries_[std::size_t(entry)].action;
    close();
    // This may run for a whole lesson, whose waits let the menu open again and refill entries_;
    // action is a copy and outlives that.
    if (perform_)
        perform_(action);
}

void ActionMenuPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.translate(-look_.box.x, -look_.box.y);
    for (const MenuFill &fill : look_.fills)
        painter.fillRect(QRectF(fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h), colour(fill.colour));
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const KeySheetRun &run : look_.runs) {
        QFont font = LessonFonts::font(12, run.bold);
        font.setPixelSize(run.pixelSize);
        painter.setFont(font);
        painter.setPen(colour(run.colour));
        const QRectF rect(run.rect.x, run.rect.y, run.rect.w, run.rect.h);
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(run.text));
        painter.restore();
    }
}

} // namespace lesson
