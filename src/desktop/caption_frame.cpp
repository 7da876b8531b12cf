/*
 * Paints the frame in layers, back colour, border and then caption, so that the caption can clear
 * its own gap in the finished border.
 */
#include "desktop/caption_frame.h"

#include "desktop/qt_convert.h"
#include "lesson/window/look.h"

#include <QFontMetrics>
#include <QPainter>

namespace lesson {

namespace {
constexpr int kCaptionIndent = 8; // from the frame's left edge to the caption
constexpr int kCaptionGap = 2;    // cleared border on either side of it
const QColor kEtchDark = qt::colour(look::kShadow);
const QColor kEtchLight = qt::colour(look::kHighlight);
} // namespace

CaptionFrame::CaptionFrame(const QString &caption, QColor back, QColor captionColour,
                           QWidget *parent)
    : QWidget(parent), caption_(caption), back_(back), captionColour_(captionColour)
{
}

void CaptionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), back_);

    // The painter starts with this same widget font, so the widths measured here fit the text
    // drawn below.
    const QFontMetrics metrics(font());
    // The border runs through the middle of the caption's line.
    const int top = metrics.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(kEtchDark);
    // A one-pixel outline covers one pixel more than the size given: in a frame 100 wide, right is
    // 99 and the width 98, so the dark pixels run from x 0 to 98 and leave x 99 to the light line.
    painter.drawRect(0, top, right - 1, bottom - top - 1);
    painter.setPen(kEtchLight);
    painter.drawLine(1, top + 1, right - 2, top + 1);
    painter.drawLine(1, top + 1, 1, bottom - 2);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);

    if (caption_.isEmpty())
        return;
    const int captionWidth = metrics.horizontalAdvance(caption_);
    const QRect captionRect(kCaptionIndent, 0, captionWidth, metrics.height());
    // A caption 40 wide clears x 6 to 49.
    painter.fillRect(captionRect.adjusted(-kCaptionGap, 0, kCaptionGap, 0), back_);
    painter.setPen(captionColour_);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace lesson
