/*
 * Shows a lesson's scene with Qt widgets and painted items. The constructor finds or makes what
 * stands for each scene index and keeps it in items_ under that index. present() compares two
 * scenes and passes the entries that differ to show(), which writes them to a widget or to a
 * painted item according to their role. Drawing on the panel goes straight through to surface_.
 */
#include "desktop/qt_lesson_view.h"

#include "lesson/base/panel_drawing.h"
#include "lesson/window/layout.h"
#include "lesson/window/spoken_names.h"
#include "desktop/lesson_window.h"
#include "desktop/panel_surface.h"
#include "desktop/qt_convert.h"
#include "desktop/fonts.h"
#include "lesson/scenario/line_equations.h"
#include "lesson/scenario/meeting_reveal.h"
#include "desktop/graph_panel.h"
#include "desktop/spoken_notification.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lesson {
namespace {

// A meeting's readout or a line's 式 in front of the panel: a filled box,
// its border if it has one, and its text inset. Painted here: a style sheet
// would start the whole style sheet engine with the window.
class PanelNote : public QLabel {
public:
    PanelNote(QWidget *parent, Rgb back, Rgb fore, int border, Rgb borderColour, QMargins padding)
        : QLabel(parent), back_(qt::colour(back)), border_(border), borderColour_(qt::colour(borderColour))
    {
        // The margins take in the border as well as the padding, so the text does not run over the
        // painted edges.
        setContentsMargins(padding + QMargins(border, border, border, border));
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, qt::colour(fore));
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent() opens its own, as a
            // widget may have only one active painter at a time.
            QPainter painter(this);
            painter.fillRect(rect(), back_);
            if (border_ > 0) {
                const int w = width(), h = height(), b = border_;
                // The side edges leave out the corners that the top and bottom cover. At 100 by 40
                // with a border of 2, the sides start at y 2 and are 36 high.
                for (const QRect edge : {QRect(0, 0, w, b), QRect(0, h - b, w, b), QRect(0, b, b, h - 2 * b),
                                         QRect(w - b, b, b, h - 2 * b)})
                    painter.fillRect(edge, borderColour_);
            }
        }
        QLabel::paintEvent(event);
    }

private:
    QColor back_;
    int border_;
    QColor borderColour_;
};

} // namespace

// The order of the tests decides where an item lives: items made here by role, then window
// controls, then the window's scene, and last the surface's lines. A text box's first background
// is kept in its handle, for showText() to return to.
QtLessonView::QtLessonView(LessonWindow &window)
    : window_(window), surface_(*window.surface()), spoken_(new SpokenNotification(&window))
{
    PaintedScene &map = window.scene();
    for (int i = 0; i < kSceneItemCount; ++i) {
        const char *name = LessonLayout::name(i);
        const QString qname = QString::fromUtf8(name);
        ItemHandle &handle = items_[std::size_t(i)];
        // The grid's copies of its template are made here, hidden, in their order.
        const ItemRole role = rangeOf(i).role;
        if (role == ItemRole::gridLine)
            handle = {&surface_.lines(), &surface_.addGridLine(qname), nullptr, {}};
        else if (role == ItemRole::meetingMark || role == ItemRole::meetingReadout || role == ItemRole::headEquation)
            handle = addShown(i, qname);
        else if (QWidget *widget = window.control(name))
            handle = {nullptr, nullptr, widget, widget->palette().color(QPalette::Base)};
        else if (PaintedScene::Item *item = map.find(qname))
            handle = {&map, item, nullptr, {}};
        else
            handle = {&surface_.lines(), surface_.lines().find(qname), nullptr, {}};
    }
}

// Makes the items that the layout does not supply, hidden until a scene shows them: two rings for
// a meeting mark, a label for a readout or an equation.
QtLessonView::ItemHandle QtLessonView::addShown(int item, const QString &name)
{
    if (rangeOf(item).role == ItemRole::meetingMark) {
        // A ring in front of the panel's lines and names, hollow.
        PaintedScene::Item ring;
        ring.name = name;
        ring.kind = ItemKind::oval;
        ring.back = Qt::transparent;
        ring.fore = qt::colour(MeetingLook::kMark);
        ring.penWidth = MeetingLook::kMarkWidth;
        ring.visible = false;
        // This reference is still used after the second add() below, and the handles keep such
        // addresses for good, so lines() must not move its items when it grows.
        PaintedScene::Item &first = surface_.lines().add(ring);
        // The second ring marks the other end of a meeting that has two places; show() decides
        // whether it is seen.
        ring.name = name + QStringLiteral("end");
        return {&surface_.lines(), &first, nullptr, {}, &surface_.lines().add(ring)};
    }
    const bool readout = rangeOf(item).role == ItemRole::meetingReadout;
    const int readoutPadding = int(MeetingLook::kReadoutPadding);
    const int equationPadding = int(EquationLook::kPadding);
    auto *label = readout ? new PanelNote(&surface_, MeetingLook::kReadoutBack, MeetingLook::kReadoutFore,
                                          MeetingLook::kReadoutBorderWidth, MeetingLook::kReadoutBorder,
                                          QMargins(readoutPadding, readoutPadding, readoutPadding, readoutPadding))
                          : new PanelNote(&surface_, EquationLook::kBack, EquationLook::kFore, 0, EquationLook::kBack,
                                          QMargins(equationPadding, 0, equationPadding, 0));
    label->setObjectName(name);
    label->setFont(LessonFonts::font(readout ? MeetingLook::kReadoutPoints : EquationLook::kPoints));
    // Its text stands half an x further in, beyond its padding, as where
    // these boxes were first drawn.
    label->setIndent(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2);
    label->setAlignment(readout ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    // The pen draws through them; the value boxes lie in front.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // stackUnder() works only between widgets with the same parent. Without that box the label
    // keeps the place it was created in.
    if (QWidget *lowestBox = window_.control(LessonLayout::name(TextBox::timeValue)))
        label->stackUnder(lowestBox);
    // Hidden explicitly, since a child widget would otherwise appear along with its parent.
    label->hide();
    return {nullptr, nullptr, label, {}, nullptr};
}

// before must be the scene last presented: an entry equal in both is skipped, so a widget that had
// drifted from it would not be put right.
void QtLessonView::present(const Scene &now, const Scene &before)
{
    for (int i = 0; i < kSceneItemCount; ++i) {
        if (now.items[std::size_t(i)] != before.items[std::size_t(i)])
            show(rangeOf(i).role, items_[std::size_t(i)], now.items[std::size_t(i)]);
    }
    // What a screen reader is told: the panel's description, and the sentence.
    if (now.spoken.panel != before.spoken.panel)
        window_.panel()->setAccessibleDescription(qt::text(now.spoken.panel));
    // sentences is compared, not the sentence itself, so the same words can be spoken twice in a
    // row.
    if (now.spoken.sentences != before.spoken.sentences)
        spoken_->say(qt::text(now.spoken.sentence));
}

namespace {

void showText(QLineEdit &edit, const ItemShown &now, const QColor &laidOutBack)
{
    const QString text = qt::text(now.text);
    if (edit.text() != text) {
        edit.setText(text);
        // Back to the start, so that a text too long for the box shows its beginning.
        edit.setCursorPosition(0);
    }
    // Widgets stand on whole pixels: a half-pixel place goes to the nearer one.
    const QPoint at(qRound(now.at.x), qRound(now.at.y));
    if (edit.pos() != at)
        edit.move(at);
    const QColor face = now.colour ? qt::colour(*now.colour) : laidOutBack;
    // Checking one group is enough, as all three are set together below. They are set together so
    // that the colour stays when the window loses focus or the box is disabled.
    if (edit.palette().color(QPalette::Active, QPalette::Base) != face) {
        QPalette palette = edit.palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, face);
        edit.setPalette(palette);
    }
}

// Whether the layout sizes a label to its text.
bool sizedToText(const QString &name)
{
    const std::span<const PaintedItem> items = LessonLayout::windowItems();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const PaintedItem &item) { return name == QString::fromUtf8(item.name); });
    return found != items.end() && found->sizedToText;
}

} // namespace

// Brings one item to the state in now. The casts rest on the constructor having paired each role
// with the matching kind of widget; a handle with neither widget nor item is passed over.
void QtLessonView::show(ItemRole role, const ItemHandle &handle, const ItemShown &now)
{
    if (handle.widget) {
        if (role == ItemRole::meetingReadout || role == ItemRole::headEquation) {
            auto &label = static_cast<QLabel &>(*handle.widget);
            label.setText(qt::text(now.text));
            // toAlignedRect() takes the smallest whole-pixel box around the area, so nothing is
            // cut off: from x 10.2 to 50.5 it covers 10 to 51, a width of 41.
            label.setGeometry(QRectF(qt::point(now.at), qt::point(now.to)).toAlignedRect());
            label.setVisible(now.visible);
        } else if (role == ItemRole::textBox)
            showText(static_cast<QLineEdit &>(*handle.widget), now, handle.laidOutBack);
        else if (role == ItemRole::control)
            handle.widget->setEnabled(now.enabled);
        else if (role == ItemRole::checkBox)
            static_cast<QCheckBox &>(*handle.widget).setChecked(now.checked);
        else if (role == ItemRole::cue) // a notice, with its button, is a widget of its own
            handle.widget->setVisible(now.visible);
        else if (role == ItemRole::caption) { // a scenario button's
            static_cast<QAbstractButton &>(*handle.widget).setText(qt::text(now.text));
            handle.widget->setVisible(now.visible);
            // The role does not tell which scenario the button stands for, so it is found by
            // object name. The spoken name depends on the caption and is renewed with it.
            for (int k = 0; k < kScenarioCount; ++k)
                if (handle.widget->objectName() == QString::fromUtf8(LessonLayout::name(buttonCaption(Scenario(k)))))
                    handle.widget->setAccessibleName(qt::text(spokenName(Scenario(k), now.text)));
        }
        return;
    }
    PaintedScene::Item *item = handle.item;
    if (!item)
        return;
    // Changes are made on a copy and compared with the original at the end, so that change() is
    // called only when something differs.
    PaintedScene::Item shown = *item;
    switch (role) {
    case ItemRole::figure:
        // A figure moves only up and down; its horizontal place stays as laid out.
        shown.rect.moveTop(now.at.y);
        shown.visible = now.visible;
        break;
    case ItemRole::line:
    case ItemRole::gridLine:
        shown.line = QLineF(qt::point(now.at), qt::point(now.to));
        shown.visible = now.visible;
        // With no colour given the line keeps the one it has, unlike a text box, which returns to
        // its first background.
        if (now.colour)
            shown.fore = qt::colour(*now.colour);
        shown.penWidth = now.width;
        break;
    case ItemRole::control: shown.enabled = now.enabled; break;
    case ItemRole::cue: shown.visible = now.visible; break;
    case ItemRole::headLabel:
        shown.rect.moveTopLeft(qt::point(now.at));
        shown.rect.setWidth(now.width);
        shown.text = qt::text(now.text);
        shown.visible = now.visible;
        break;
    case ItemRole::caption:
        shown.text = qt::text(now.text);
        shown.rect.moveTopLeft(qt::point(now.at));
        shown.visible = now.visible;
        // The label grows or shrinks to its text; its top left stays.
        if (shown.text != item->text && sizedToText(item->name))
            shown.rect.setSize(QSizeF(std::ceil(QFontMetricsF(shown.font).horizontalAdvance(shown.text)),
                                      QFontMetrics(shown.font).height()));
        break;
    case ItemRole::meetingMark: {
        const auto ringAt = [](PointF centre) {
            // The box reaches half the pen's width beyond the radius: radius 6 and width 3 would
            // give r 7.5 and a box 15 across. Dividing by 2.0 keeps the half.
            const qreal r = MeetingLook::kMarkRadius + MeetingLook::kMarkWidth / 2.0;
            return QRectF(centre.x - r, centre.y - r, 2 * r, 2 * r);
        };
        shown.rect = ringAt(now.at);
        shown.visible = now.visible;
        PaintedScene::Item end = *handle.endRing;
        end.rect = ringAt(now.to);
        // When both places are the same, one ring is enough. This ring is changed here because the
        // comparison after the switch looks only at the first.
        end.visible = now.visible && now.to != now.at;
        handle.scene->change(*handle.endRing, [&end](PaintedScene::Item &it) { it = end; });
        break;
    }
    // These roles belong to widgets, which were dealt with above.
    case ItemRole::textBox:
    case ItemRole::checkBox:
    case ItemRole::meetingReadout:
    case ItemRole::headEquation: break;
    }
    // Must name every field that the switch can alter; a change to one left out would not reach
    // the screen by itself.
    if (shown.rect != item->rect || shown.line != item->line || shown.visible != item->visible ||
        shown.fore != item->fore || shown.penWidth != item->penWidth || shown.enabled != item->enabled ||
        shown.text != item->text)
        handle.scene->change(*item, [&shown](PaintedScene::Item &it) { it = shown; });
}

void QtLessonView::clearPanel() { surface_.clear(); }

void QtLessonView::printOnPanel(PointF at, double points, std::string_view utf8, bool centred)
{
    // The text is copied into a string of its own, as utf8 is only a view of bytes the caller
    // owns.
    surface_.print({at, points, std::string(utf8), centred});
}

void QtLessonView::drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour)
{
    surface_.drawSegment(from, to, colour);
}

void QtLessonView::setPanelPenWidth(int width) { surface_.setPenWidth(width); }

void QtLessonView::beginPanelRepair(RectF area) { surface_.beginRepair(area); }

void QtLessonView::endPanelRepair() { surface_.endRepair(); }

void QtLessonView::closeWindow()
{
    // Stopped for want of memory, the window stays, its drawing and the
    // teacher's notice on it, until the teacher closes it.
    if (window_.stopped())
        return;
    // The window disappears at once, while exit() only tells the event loop to end and then
    // returns.
    window_.hide();
    QCoreApplication::exit(0);
}

} // namespace lesson
