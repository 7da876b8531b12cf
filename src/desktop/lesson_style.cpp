/*
 * Adjusts some of Fusion's answers and passes the other requests on to it. The frame width that
 * pixelMetric gives a text box comes back as lineWidth in the option QLineEdit hands to
 * drawPrimitive, so the space kept and the border drawn go together. Disabled captions that reach
 * drawItemText are engraved there.
 */
#include "desktop/lesson_style.h"

#include "desktop/bevel.h"
#include "desktop/engraved_text.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace lesson {

namespace {

// QLineEdit sets lineWidth to 0 when its frame is off, so such a box keeps Fusion's painting.
bool framedLineEdit(const QStyleOption *option)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    return frame && frame->lineWidth > 0;
}

} // namespace

// The proxy takes ownership of the Fusion style created here.
LessonStyle::LessonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRect LessonStyle::subElementRect(SubElement element, const QStyleOption *option,
                                  const QWidget *widget) const
{
    // QCheckBox and QRadioButton hit-test against these rectangles.
    if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect)
        return option->rect;
    // Only the clickable area widens; indicator and caption stay where Fusion puts them.
    return QProxyStyle::subElementRect(element, option, widget);
}

int LessonStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    // A text box's text stays clear of its border's two rings.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit *>(widget))
        return Bevel::kWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void LessonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    if (element == PE_PanelLineEdit && framedLineEdit(option)) {
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        Bevel::sunken(*painter, option->rect);
        return;
    }
    if (element == PE_FrameLineEdit) {
        Bevel::sunken(*painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LessonStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                               const QPalette &palette, bool enabled, const QString &text,
                               QPalette::ColorRole textRole) const
{
    // The engraving brings its own two colours, so palette and textRole play no part here.
    if (!enabled) {
        EngravedText::draw(*painter, rect, flags, text);
        return;
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

} // namespace lesson
