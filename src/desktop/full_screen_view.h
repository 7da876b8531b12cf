#pragma once

#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;
class QGraphicsScene;

namespace lesson {

// The lesson window shown full screen: the whole window, as laid out,
// scaled uniformly to fit the screen and centred, with the form's green
// beside it. The window's widgets paint through the scaled painter, so
// lines and text are drawn at the screen's pixels.
//
// The mouse goes straight to the window's widgets, mapped back to window
// pixels exactly: a click on a scenario button runs the whole lesson inside
// that click, and a click inside its waits must reach the widget under it
// as on the window itself.
class FullScreenView : public QGraphicsView {
    Q_OBJECT
public:
    FullScreenView();
    ~FullScreenView() override;

    // Takes the top-level `window` in and shows it scaled on `screen`.
    void present(QWidget &window, QScreen *screen);
    // Gives the window back as a top-level window of its own, hidden.
    void release();
    QWidget *presented() const { return window_; }

    // The scale shown now and where a point of the screen falls on the window.
    qreal scale() const { return scale_; }
    QPointF toWindow(QPointF viewportPoint) const;
    // Whether a popup of the window (the speed box's list) is open, held in
    // the scene: it has the mouse and the keys.
    bool popupOpen() const;

signals:
    void scaleChanged(qreal scale);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fit();
    void hover(QWidget *target);
    void giveClickFocus(QWidget *target);
    // Sends `event` to the window's widget under it, or to the one that took
    // the press until every button is up; false while a popup of the window
    // (the speed box's list) is open, which the scene then serves.
    bool route(QMouseEvent *event);

    QGraphicsScene *scene_;
    QGraphicsProxyWidget *proxy_ = nullptr;
    QPointer<QWidget> window_;
    QPointer<QWidget> pressed_;
    QPointer<QWidget> hovered_; // under the pointer, for the style's highlight
    qreal scale_ = 1;
};

} // namespace lesson
