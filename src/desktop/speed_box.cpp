#include "desktop/speed_box.h"

#include <QAbstractItemView>

namespace lesson {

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
