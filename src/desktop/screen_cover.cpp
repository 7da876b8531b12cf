/*
 * Keeps one child widget stretched over the window it hides and paints it by kind. Both ways of
 * covering end in cover(), which records the kind, has follow() attach and size the widget, then
 * shows and repaints it. An event filter on the parent keeps the size in step afterwards. Text
 * positions are not stored: each paint asks for them again at the current width and height.
 */
#include "desktop/screen_cover.h"

#include "desktop/fonts.h"
#include "lesson/window/key_sheet_look.h"
#include "lesson/window/text_sheet_look.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace lesson {

ScreenCover::ScreenCover(QWidget *parent) : QWidget(parent)
{
    // Qt then skips erasing the background, so paintEvent must fill the whole rectangle whatever
    // the kind.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void ScreenCover::cover(QWidget &shown, Kind kind)
{
    kind_ = kind;
    follow(shown);
    show();
    raise();
    // When the cover is already up, show() changes nothing; this repaints it for the new kind or
    // text.
    update();
}

void ScreenCover::coverWithText(QWidget &shown, const QString &title, const QString &body)
{
    title_ = title;
    body_ = body;
    cover(shown, Kind::text);
}

void ScreenCover::follow(QWidget &shown)
{
    if (parentWidget() != &shown) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        // Read before setParent(), which hides the widget; a hidden cover thus stays hidden after
        // the move.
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
    // False lets the window handle its own resize as well.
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
    painter.fillRect(rect(), QColor::fromRgb(kCoverBack.hex()));
    if (kind_ == Kind::keySheet)
        paintKeySheet(painter);
    else if (kind_ == Kind::text)
        paintTextSheet(painter);
}

void ScreenCover::paintKeySheet(QPainter &painter)
{
    // The core places every text of the sheet on the screen it covers.
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const KeySheetRun &run : keySheetRuns(width(), height())) {
        QFont font = LessonFonts::font(12, run.bold);
        // Replaces the size of 12 asked for above, so the run's pixel height decides.
        font.setPixelSize(run.pixelSize);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(run.colour.hex()));
        painter.drawText(QRectF(run.rect.x, run.rect.y, run.rect.w, run.rect.h), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(run.text));
    }
}

void ScreenCover::paintTextSheet(QPainter &painter)
{
    // A teacher's text, set only as text, in the lines the core broke it into.
    painter.setRenderHint(QPainter::TextAntialiasing);
    const std::vector<TextSheetRun> runs = textSheetRuns(width(), height(), title_.toStdString(), body_.toStdString());
    for (const TextSheetRun &run : runs) {
        QFont font = LessonFonts::font(12, run.bold);
        font.setPixelSize(run.pixelSize);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(run.colour.hex()));
        painter.drawText(QRectF(run.rect.x, run.rect.y, run.rect.w, run.rect.h),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(run.text));
    }
}

} // namespace lesson
