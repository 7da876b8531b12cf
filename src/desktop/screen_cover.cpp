#include "desktop/screen_cover.h"

#include "desktop/fonts.h"
#include "lesson/window/teacher_keys.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace lesson {

ScreenCover::ScreenCover(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void ScreenCover::cover(QWidget &shown, Kind kind)
{
    kind_ = kind;
    follow(shown);
    show();
    raise();
    update();
}

void ScreenCover::follow(QWidget &shown)
{
    if (parentWidget() != &shown) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        const bool wasCovering = isVisible();
        setParent(&shown);
        shown.installEventFilter(this);
        setVisible(wasCovering);
    }
    setGeometry(shown.rect());
    raise();
}

void ScreenCover::uncover() { hide(); }

bool ScreenCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void ScreenCover::mousePressEvent(QMouseEvent *event)
{
    // A click takes the cover away too: a teacher at the mouse reaches for it.
    event->accept();
    uncover();
}

void ScreenCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (kind_ == Kind::keySheet)
        paintKeySheet(painter);
}

void ScreenCover::paintKeySheet(QPainter &painter)
{
    // Sized to the screen it covers, legible from the back of the room: a
    // row for each key, the title's two and a half, the footer's two.
    const qreal row = height() / (qreal(keySheet().size()) + 5.5);
    QFont font = LessonFonts::font(12);
    font.setPixelSize(qMax(8, int(row * 0.5)));
    QFont bold = font;
    bold.setBold(true);
    const qreal left = width() * 0.06;
    const qreal keysWidth = width() * 0.2;
    const qreal japaneseWidth = width() * 0.4;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0xFF, 0xC0, 0x80));
    painter.setFont(bold);
    const auto line = [&](qreal y, qreal x, qreal w, const char *text) {
        painter.drawText(QRectF(x, y, w, row), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(text));
    };
    line(row, left, width() - 2 * left, kKeySheetTitle);
    qreal y = row * 2.5;
    for (const KeySheetLine &key : keySheet()) {
        painter.setPen(QColor(0xFF, 0xC0, 0x80));
        painter.setFont(bold);
        line(y, left, keysWidth, key.keys);
        painter.setPen(Qt::white);
        painter.setFont(font);
        line(y, left + keysWidth, japaneseWidth, key.japanese);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        line(y, left + keysWidth + japaneseWidth, width() - left - keysWidth - japaneseWidth - left, key.english);
        y += row;
    }
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    line(y + row * 0.5, left, width() - 2 * left, kKeySheetFooter);
}

} // namespace lesson
