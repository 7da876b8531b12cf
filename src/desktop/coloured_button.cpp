#include "desktop/coloured_button.h"

#include "desktop/bevel.h"
#include "desktop/engraved_text.h"

#include <QPainter>

namespace lesson {

namespace {

// The focus mark runs this far inside the button's outer edge, on the face.
constexpr int kFocusInset = Bevel::kWidth + 2;

} // namespace

ColouredButton::ColouredButton(const QString &text, QColor face, QColor ink, QWidget *parent)
    : QPushButton(text, parent), face_(face), ink_(ink)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor ColouredButton::mutedFace(QColor face)
{
    // Three parts grey to two parts colour: the hue still shows which
    // button it is, the faded face says it does nothing now.
    const QColor grey(0xC0, 0xC0, 0xC0);
    auto mix = [](int colour, int toward) { return (2 * colour + 3 * toward + 2) / 5; };
    return QColor(mix(face.red(), grey.red()), mix(face.green(), grey.green()),
                  mix(face.blue(), grey.blue()));
}

void ColouredButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, isEnabled() ? face_ : mutedFace(face_));
    const bool pressed = isDown() || isChecked();
    if (pressed)
        Bevel::sunken(painter, outer);
    else
        Bevel::raised(painter, outer);

    // A pressed caption sinks with the face, one pixel down and right.
    const QRect caption = Bevel::inside(outer).translated(pressed ? QPoint(1, 1) : QPoint());
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(ink_);
        painter.drawText(caption, flags, text());
    } else {
        EngravedText::draw(painter, caption, flags, text());
    }

    if (hasFocus()) {
        // Dotted, one pixel on and one off, as whole-pixel rectangles.
        const QRect mark = outer.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        const QBrush dots(ink_, Qt::Dense4Pattern);
        painter.setBrushOrigin(mark.topLeft());
        painter.fillRect(QRect(mark.left(), mark.top(), mark.width(), 1), dots);
        painter.fillRect(QRect(mark.left(), mark.bottom(), mark.width(), 1), dots);
        painter.fillRect(QRect(mark.left(), mark.top(), 1, mark.height()), dots);
        painter.fillRect(QRect(mark.right(), mark.top(), 1, mark.height()), dots);
    }
}

} // namespace lesson
