#include "desktop/control_factory.h"

#include "desktop/caption_frame.h"
#include "desktop/coloured_button.h"
#include "desktop/fonts.h"
#include "desktop/graph_panel.h"
#include "desktop/qt_convert.h"
#include "desktop/speed_box.h"
#include "lesson/window/look.h"
#include "lesson/window/spoken_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace lesson {

namespace {

QFont controlFont(const ControlEntry &entry)
{
    return LessonFonts::font(look::textPoints(entry.points),
                             entry.bold);
}

QPushButton *colouredButton(const ControlEntry &entry)
{
    return new ColouredButton(QString::fromUtf8(entry.text), qt::colour(entry.back),
                              qt::colour(entry.fore));
}

QCheckBox *checkBox(const ControlEntry &entry)
{
    auto *box = new QCheckBox; // no caption: the label to its left names it
    box->setChecked(entry.initialValue != 0);
    return box;
}

QRadioButton *optionButton(const ControlEntry &entry)
{
    auto *button = new QRadioButton(QString::fromUtf8(entry.text));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, qt::colour(entry.fore));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, qt::colour(entry.fore));
    button->setPalette(palette);
    button->setChecked(entry.initialValue != 0);
    return button;
}

QLineEdit *textBox(const ControlEntry &entry)
{
    auto *box = new QLineEdit(QString::fromUtf8(entry.text));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, qt::colour(entry.back));
    palette.setColor(QPalette::Text, qt::colour(entry.fore));
    box->setPalette(palette);
    box->setAlignment((entry.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The boxes are barely taller than their fonts: give the text every pixel.
    box->setTextMargins(0, 0, 0, 0);
    box->setCursorPosition(0);
    // A value box shows the lesson's figures: selected and copied, never typed in.
    box->setReadOnly(true);
    return box;
}

QComboBox *comboBox(const ControlEntry &entry)
{
    auto *combo = new SpeedBox;
    // Made editable by its line edit: setEditable() would also build the
    // drop-down list, which waits until the list is first opened.
    combo->setLineEdit(new QLineEdit(combo));
    for (const char *choice : LessonLayout::speedChoices())
        combo->addItem(QString::fromUtf8(choice));
    const QString text = QString::fromUtf8(entry.text);
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    // Typed text stays text; it is not added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed speeds stay as typed: "1" must not complete to the list's "10".
    combo->setCompleter(nullptr);
    return combo;
}

QWidget *makeWidget(const ControlEntry &entry)
{
    switch (entry.kind) {
    case ControlKind::standardButton:
        return new QPushButton(QString::fromUtf8(entry.text));
    case ControlKind::colouredButton:
        return colouredButton(entry);
    case ControlKind::checkBox:
        return checkBox(entry);
    case ControlKind::optionButton:
        return optionButton(entry);
    case ControlKind::textBox:
        return textBox(entry);
    case ControlKind::comboBox:
        return comboBox(entry);
    case ControlKind::frame:
        return new CaptionFrame(QString::fromUtf8(entry.text), qt::colour(entry.back),
                                qt::colour(entry.fore));
    case ControlKind::panel:
        return new GraphPanel;
    }
    return nullptr;
}

} // namespace

QWidget *ControlFactory::create(const ControlEntry &entry, QWidget *container)
{
    QWidget *widget = makeWidget(entry);
    widget->setObjectName(QString::fromUtf8(entry.name));
    if (const char *name = spokenName(entry.name)) {
        widget->setAccessibleName(QString::fromUtf8(name));
        // The speed box's field is what a screen reader lands on.
        if (auto *box = qobject_cast<QComboBox *>(widget); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(QString::fromUtf8(name));
    }
    // In its container first: a font set on a widget without a parent is
    // resolved again, text layout and all, when the widget is adopted.
    widget->setParent(container);
    widget->setFont(controlFont(entry));
    widget->setGeometry(qt::rect(entry.rect));
    return widget;
}

} // namespace lesson
