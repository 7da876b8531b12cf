/*
 * Turns one layout entry into a finished Qt widget. create lets makeWidget choose a helper by the
 * entry's kind; the helper sets what only that kind needs, such as colours, caption or list.
 * create then applies what all kinds share: name, font, parent and place. The helpers make widgets
 * without a parent, and it is setParent in create that hands ownership to the container.
 */
#include "window/control_factory.h"

#include "window/caption_frame.h"
#include "window/fonts.h"
#include "window/graph_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace lesson {

namespace {

// Greyed text of disabled controls on the form's green.
const QColor kGreyText(0x80, 0x80, 0x80);

// A size of 0 or below stands for the default size; the bold flag counts in either case.
QFont controlFont(const ControlSpec &spec)
{
    return LessonFonts::font(spec.points > 0 ? spec.points : LessonFonts::kDefaultPoints,
                             spec.bold);
}

QPushButton *colouredButton(const ControlSpec &spec)
{
    auto *button = new QPushButton(QString::fromUtf8(spec.text));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(spec.back));
    // The caption colour is set group by group, because one colour for all groups would leave a
    // disabled button looking like an enabled one.
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(spec.fore));
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(spec.fore));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kGreyText);
    button->setPalette(palette);
    return button;
}

QCheckBox *checkBox(const ControlSpec &spec)
{
    auto *box = new QCheckBox; // no caption: the label to its left names it
    box->setChecked(spec.initialValue != 0);
    return box;
}

QRadioButton *optionButton(const ControlSpec &spec)
{
    auto *button = new QRadioButton(QString::fromUtf8(spec.text));
    QPalette palette = button->palette();
    // A radio button draws its caption in WindowText, not in the ButtonText role that push buttons
    // use.
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(spec.fore));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(spec.fore));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kGreyText);
    button->setPalette(palette);
    button->setChecked(spec.initialValue != 0);
    return button;
}

QLineEdit *textBox(const ControlSpec &spec)
{
    auto *box = new QLineEdit(QString::fromUtf8(spec.text));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(spec.back));
    palette.setColor(QPalette::Text, QColor(spec.fore));
    box->setPalette(palette);
    box->setAlignment((spec.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The boxes are barely taller than their fonts: give the text every pixel.
    box->setTextMargins(0, 0, 0, 0);
    // A line edit leaves its cursor behind the last character, which would scroll a text too long
    // for the box to its end.
    box->setCursorPosition(0);
    return box;
}

QComboBox *comboBox(const ControlSpec &spec)
{
    auto *combo = new QComboBox;
    combo->setEditable(true);
    for (const char *choice : LessonLayout::speedChoices())
        combo->addItem(QString::fromUtf8(choice));
    const QString text = QString::fromUtf8(spec.text);
    // findText gives -1 for a text outside the list. Changing the index also rewrites the edit
    // field, so the wanted text is set after it.
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    // Typed text stays text; it is not added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed speeds stay as typed: "1" must not complete to the list's "10".
    combo->setCompleter(nullptr);
    return combo;
}

QWidget *makeWidget(const ControlSpec &spec)
{
    switch (spec.kind) {
    case ControlKind::standardButton:
        return new QPushButton(QString::fromUtf8(spec.text));
    case ControlKind::colouredButton:
        return colouredButton(spec);
    case ControlKind::checkBox:
        return checkBox(spec);
    case ControlKind::optionButton:
        return optionButton(spec);
    case ControlKind::textBox:
        return textBox(spec);
    case ControlKind::comboBox:
        return comboBox(spec);
    case ControlKind::frame:
        return new CaptionFrame(QString::fromUtf8(spec.text), QColor(spec.back),
                                QColor(spec.fore));
    case ControlKind::panel:
        return new GraphPanel;
    }
    // create uses the result without a null test, so a new kind needs its own case above.
    return nullptr;
}

} // namespace

QWidget *ControlFactory::create(const ControlSpec &spec, QWidget *container)
{
    QWidget *widget = makeWidget(spec);
    widget->setObjectName(QString::fromUtf8(spec.name));
    widget->setFont(controlFont(spec));
    // setParent moves the widget to the container's top left corner, so the geometry has to follow
    // it. The rectangle counts from that corner.
    widget->setParent(container);
    widget->setGeometry(spec.rect);
    return widget;
}

} // namespace lesson
