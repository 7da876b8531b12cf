#include "desktop/spoken_notification.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace lesson {
namespace {

// A notification: a screen reader says one when it shows.
QAccessibleInterface *notificationFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("lesson::SpokenNotification") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

SpokenNotification::SpokenNotification(QWidget *parent) : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(notificationFor), true);
    static_cast<void>(installed);
    setObjectName("spoken");
    // A pixel in the corner, behind everything, painting nothing.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
    hide();
}

void SpokenNotification::say(const QString &sentence)
{
    hide();
    setAccessibleName(sentence);
    show();
}

} // namespace lesson
