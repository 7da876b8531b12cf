#include "desktop/full_screen_view.h"

#include "lesson/window/layout.h"
#include "desktop/qt_convert.h"
#include "lesson/window/screen_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QScreen>
#include <QtMath>

#include <algorithm>

namespace lesson {

FullScreenView::FullScreenView() : scene_(new QGraphicsScene(this))
{
    setScene(scene_);
    setSceneRect(0, 0, LessonLayout::kClientWidth, LessonLayout::kClientHeight);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(qt::colour(LessonLayout::kFormBack));
    setWindowTitle(QString::fromUtf8(LessonLayout::kCaption));
    // The panel follows the pen with no button held, as on the window.
    viewport()->setMouseTracking(true);
}

FullScreenView::~FullScreenView()
{
    // The proxy would delete the window it holds.
    release();
}

void FullScreenView::present(QWidget &window, QScreen *screen)
{
    release();
    // A drop-down list first built inside the scene is closed by the
    // shortcut check that comes before an Esc, which then reaches the lesson
    // and leaves full screen: the window's lists are built before it goes in.
    for (QComboBox *box : window.findChildren<QComboBox *>())
        box->view();
    window_ = &window;
    proxy_ = new QGraphicsProxyWidget(nullptr, Qt::Widget);
    proxy_->setWidget(&window);
    proxy_->setWindowFlags(Qt::Widget); // no frame of its own inside the scene
    proxy_->setPos(0, 0);
    scene_->addItem(proxy_);
    window.show();
    if (screen)
        setGeometry(screen->geometry());
    showFullScreen();
    fit();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    scene_->setFocusItem(proxy_);
}

void FullScreenView::release()
{
    pressed_ = nullptr;
    hover(nullptr);
    if (!proxy_)
        return;
    QWidget *window = window_;
    proxy_->setWidget(nullptr);
    scene_->removeItem(proxy_);
    delete proxy_;
    proxy_ = nullptr;
    window_ = nullptr;
    if (window) {
        window->hide();
        window->setAttribute(Qt::WA_QuitOnClose, true);
    }
}

void FullScreenView::fit()
{
    const ScreenFit fitted = fitToScreen(viewport()->width(), viewport()->height());
    scale_ = fitted.scale;
    setTransform(QTransform::fromScale(scale_, scale_));
    emit scaleChanged(scale_);
}

QPointF FullScreenView::toWindow(QPointF viewportPoint) const
{
    const QPointF scenePoint = viewportTransform().inverted().map(viewportPoint);
    return proxy_ ? scenePoint - proxy_->pos() : scenePoint;
}

void FullScreenView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void FullScreenView::closeEvent(QCloseEvent *event)
{
    // Closing the full screen closes the lesson, as its own title bar would.
    if (QWidget *window = window_)
        window->close();
    event->accept();
}

// The widget under the pointer, as the window system's own moves would mark
// it: the style highlights what lies under the mouse.
void FullScreenView::hover(QWidget *target)
{
    if (target == hovered_)
        return;
    for (QWidget *widget = hovered_; widget && widget != window_; widget = widget->parentWidget()) {
        if (widget == target || widget->isAncestorOf(target))
            break;
        widget->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        widget->update();
    }
    hovered_ = target;
    for (QWidget *widget = target; widget && widget != window_; widget = widget->parentWidget()) {
        if (widget->testAttribute(Qt::WA_UnderMouse))
            break;
        widget->setAttribute(Qt::WA_UnderMouse, true);
        const QPointF local = widget->mapFrom(window_.data(), QPoint(0, 0));
        QEnterEvent enter(local, local, local);
        QCoreApplication::sendEvent(widget, &enter);
        widget->update();
    }
}

// The events routed to the window are not the window system's, so the
// toolkit gives no focus on their clicks: give it as a click in the window
// would, to the nearest widget that takes focus by a click.
void FullScreenView::giveClickFocus(QWidget *target)
{
    for (QWidget *widget = target; widget && widget != window_; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus)) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

// A popup of the window's, such as the speed list, is held in the scene
// beside the window while it is open.
bool FullScreenView::popupOpen() const
{
    const QList<QGraphicsItem *> items = scene_->items();
    return std::any_of(items.begin(), items.end(), [this](QGraphicsItem *item) {
        return item != proxy_ && item->isVisible() && item->isWidget()
            && static_cast<QGraphicsWidget *>(item)->windowType() == Qt::Popup;
    });
}

bool FullScreenView::route(QMouseEvent *event)
{
    // While a popup is open the scene has the mouse: a click on the list
    // picks, one beside it closes it.
    if (!window_ || QApplication::activePopupWidget() || popupOpen())
        return false;
    event->accept();
    const QPointF at = toWindow(event->position());
    const bool press = event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick;
    QWidget *target = pressed_;
    if (press || !target) {
        const QPoint pixel(qFloor(at.x()), qFloor(at.y()));
        if (!window_->rect().contains(pixel))
            return true; // on the bars: nothing there
        target = window_->childAt(pixel);
        if (!target)
            target = window_;
        if (event->type() == QEvent::MouseMove)
            hover(target);
        if (press) {
            pressed_ = target;
            giveClickFocus(target);
        }
    }
    // Let go before the release is delivered: its click may run a whole
    // scenario, and a press inside that run's waits goes where it lands.
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        pressed_ = nullptr;
    const QPointF local = target->mapFrom(window_.data(), at);
    QMouseEvent mapped(event->type(), local, at, event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    mapped.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(target, &mapped);
    return true;
}

void FullScreenView::mousePressEvent(QMouseEvent *event)
{
    if (!route(event))
        QGraphicsView::mousePressEvent(event);
}

void FullScreenView::mouseMoveEvent(QMouseEvent *event)
{
    if (!route(event))
        QGraphicsView::mouseMoveEvent(event);
}

void FullScreenView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!route(event))
        QGraphicsView::mouseReleaseEvent(event);
}

void FullScreenView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!route(event))
        QGraphicsView::mouseDoubleClickEvent(event);
}

} // namespace lesson
