#include "desktop/spoken_label.h"

#include "lesson/window/spoken_names.h"

#include <QAccessible>

namespace lesson {

SpokenLabel::SpokenLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName("spoken");
    setAccessibleDescription(QString::fromUtf8(kSpokenSentencesName));
    // A pixel in the corner, behind everything, painting nothing: shown,
    // so that it stands in the accessibility tree.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
}

void SpokenLabel::say(const QString &sentence)
{
    // The same words again are news too: set a little apart.
    setText(text() == sentence ? sentence + QChar(0x200B) : sentence);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace lesson
