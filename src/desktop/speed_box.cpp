#include "desktop/speed_box.h"

#include <QAbstractItemView>
#include <QEvent>

namespace lesson {

void SpeedBox::changeEvent(QEvent *event)
{
    // A combo box builds its drop-down list to hand it a new font. The list
    // waits until it is first opened, and is built in the box's font then.
    if (event->type() == QEvent::FontChange && !findChild<QAbstractItemView *>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void SpeedBox::showPopup()
{
    QComboBox::showPopup();
    QWidget *list = view()->window();
    const QWidget *lessonWindow = window();
    const int windowBottom = lessonWindow->mapToGlobal(QPoint(0, lessonWindow->height())).y();
    if (list->geometry().bottom() < windowBottom)
        return;
    // No room below: the list opens upwards, its bottom on the box's top.
    const QPoint boxTop = mapToGlobal(QPoint(0, 0));
    list->move(list->x(), boxTop.y() - list->height());
}

} // namespace lesson
