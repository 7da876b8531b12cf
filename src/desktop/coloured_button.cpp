/*
 * Paints the whole button itself, from face and border to caption and focus mark, while
 * QPushButton keeps the handling of clicks and keys. Each paint reads the enabled, down, checked
 * and focus states anew, so no copy of them can go stale.
 */
#include "desktop/coloured_button.h"

#include "desktop/bevel.h"
#include "desktop/engraved_text.h"
#include "desktop/qt_convert.h"
#include "lesson/window/look.h"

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
    // Only red, green and blue go through the mixing; an alpha in the given colour is dropped.
    const Rgb muted = look::mutedFace(Rgb{std::uint8_t(face.red()), std::uint8_t(face.green()),
                                          std::uint8_t(face.blue())});
    return qt::colour(muted);
}

void ColouredButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, isEnabled() ? face_ : mutedFace(face_));
    // A checkable button stays sunken for as long as it is checked, not just under the mouse.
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
        // The mark is measured from the outer edge, not from the caption, so it stays still when a
        // press shifts the text.
        const QBrush dots(ink_, Qt::Dense4Pattern);
        // Ties the dot pattern to the mark's corner, so the dots start alike whatever the inset.
        painter.setBrushOrigin(mark.topLeft());
        painter.fillRect(QRect(mark.left(), mark.top(), mark.width(), 1), dots);
        painter.fillRect(QRect(mark.left(), mark.bottom(), mark.width(), 1), dots);
        painter.fillRect(QRect(mark.left(), mark.top(), 1, mark.height()), dots);
        // right() is the last pixel inside: a mark 32 wide from x 4 has its right side at x 35.
        painter.fillRect(QRect(mark.right(), mark.top(), 1, mark.height()), dots);
    }
}

} // namespace lesson
