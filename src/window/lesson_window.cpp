/*
 * Shows the lesson's form and carries out what the lesson logic asks of it. Labels, shapes and map
 * lines are items the window paints itself, while controls are real widgets; both are built from
 * the layout's tables and then looked up once by name. attach connects the widgets' signals to a
 * Lesson, whose handlers answer through the setters below. A setter changes an item and repaints
 * just the area concerned, or passes the call to a widget or to the panel's surface.
 */
#include "window/lesson_window.h"

#include "window/control_factory.h"
#include "window/fonts.h"
#include "window/graph_panel.h"
#include "window/lesson.h"
#include "window/panel_surface.h"
#include "window/window_keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QtMath>

#include <array>
#include <utility>

namespace lesson {

namespace {

const QColor kGreyText(0x80, 0x80, 0x80);

// The names of the layout behind the logic's enumerations.
QString figureName(Figure figure) { return QStringLiteral("Shape1(%1)").arg(int(figure)); }

// The enumerator's value is the index into the table, so the names must stay in the order of Line.
QString lineName(Line line)
{
    static constexpr std::array<const char *, kLineCount> names = {
        "Line3(0)", "Line3(1)", "Line4(0)", "Line4(1)", "Line5(0)", "Line5(1)", "Line6"};
    return QString::fromUtf8(names[std::size_t(line)]);
}

// Index 0 of a guide pair lies on the window, the rest in the panel.
bool onWindow(Line line)
{
    return line == Line::line3_0 || line == Line::line4_0 || line == Line::line5_0;
}

// Box names count from 1: the value 0 gives "Text1".
QString textBoxName(TextBox box) { return QStringLiteral("Text%1").arg(int(box) + 1); }

QString checkName(Check check)
{
    static constexpr std::array<const char *, kCheckCount> names = {
        "sen", "sim", "iti", "atai2", "jikan", "atai"};
    return QString::fromUtf8(names[std::size_t(check)]);
}

// Whatever is not named here counts as an option button, numbered by its distance from option1_0:
// that one gives "Option1(0)", the next "Option1(1)". The option enumerators must therefore be
// consecutive.
QString controlName(Control control)
{
    switch (control) {
    case Control::tugihe:
        return QStringLiteral("tugihe");
    case Control::label4_1:
        return QStringLiteral("Label4(1)");
    case Control::label4_2:
        return QStringLiteral("Label4(2)");
    default:
        return QStringLiteral("Option1(%1)").arg(int(control) - int(Control::option1_0));
    }
}

// The strings are the buttons' object names, by which attach finds them.
constexpr std::array<std::pair<const char *, Scenario>, kScenarioCount> kScenarioButtons = {{
    {"a1", Scenario::a1},
    {"a2", Scenario::a2},
    {"b1", Scenario::b1},
    {"b2", Scenario::b2},
    {"ab1", Scenario::ab1},
    {"ab2", Scenario::ab2},
    {"bus1", Scenario::bus1},
    {"bus2", Scenario::bus2},
    {"abus1", Scenario::abus1},
    {"abus2", Scenario::abus2},
}};

QColor toColour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QPen itemPen(const PaintedItem &entry)
{
    QPen pen(QColor(entry.fore), entry.penWidth);
    if (entry.kind == ItemKind::line) {
        // Caps are drawn on each dash as well, so round ones would lengthen the dashes and eat
        // into the gaps. Flat caps keep 18 pixels drawn and 6 blank.
        pen.setCapStyle(entry.dashed ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (entry.dashed)
            pen.setDashPattern({18, 6}); // in pen widths; the dashed lines are 1 px wide
    } else {
        pen.setJoinStyle(Qt::MiterJoin);
    }
    return pen;
}

} // namespace

LessonWindow::LessonWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8("３.１次関数 (by Tavrel)"));
    setFont(LessonFonts::defaultFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(LessonLayout::kClientSize);
    // The order counts: the focus chain and resolveNames look up widgets that buildControls has
    // stored, and resolveNames keeps pointers into items_, so it runs after the last item is
    // added.
    buildItems();
    buildControls();
    buildFocusChain();
    resolveNames();
    new WindowKeys(*this, *static_cast<QAbstractButton *>(control(QStringLiteral("tugihe"))));
}

LessonWindow::~LessonWindow() = default;

void LessonWindow::buildItems()
{
    for (const PaintedItem &entry : LessonLayout::windowItems()) {
        // The item copies what can change at run time and keeps a pointer to its table entry for
        // the rest, such as colours and pen width. Each item starts enabled.
        Item item{&entry, QRectF(entry.rect), entry.line, QString::fromUtf8(entry.text), QFont(),
                  entry.visible, true};
        if (entry.kind == ItemKind::label) {
            item.font = LessonFonts::font(entry.points > 0 ? entry.points
                                                          : LessonFonts::kDefaultPoints,
                                          entry.bold);
            if (entry.sizedToText) {
                // The label grows or shrinks to its text; its top left stays.
                const QFontMetricsF metrics(item.font);
                // The width is rounded up, 41.2 to 42 for example, because paintItem clips the
                // text to this rectangle.
                item.rect.setSize(QSizeF(qCeil(metrics.horizontalAdvance(item.text)),
                                         QFontMetrics(item.font).height()));
            }
        }
        items_.push_back(item);
    }
}

void LessonWindow::buildControls()
{
    penButtons_ = new QButtonGroup(this);
    // Radio buttons exclude each other by themselves only within one parent; the group does it
    // wherever they stand.
    penButtons_->setExclusive(true);
    for (const ControlEntry &entry : LessonLayout::controls()) {
        QWidget *container = this;
        if (entry.container) {
            const QString name = QString::fromUtf8(entry.container);
            // A container is searched among the widgets made so far, so its row must come before
            // its children's. Children of "gamen" go onto the surface inside the border, which
            // makes their coordinates panel pixels.
            container = name == QLatin1String("gamen") ? surface() : control(name);
        }
        QWidget *widget = ControlFactory::create(entry, container);
        widget->raise(); // the table is back to front
        controls_.push_back(widget);
        if (entry.kind == ControlKind::panel)
            panel_ = static_cast<GraphPanel *>(widget);
        if (entry.kind == ControlKind::optionButton)
            penButtons_->addButton(static_cast<QRadioButton *>(widget), entry.index);
    }
}

void LessonWindow::buildFocusChain()
{
    QWidget *previous = nullptr;
    for (const char *name : LessonLayout::focusOrder()) {
        // A name without a widget is skipped, and the chain goes on from the last widget found.
        // Each pair links on to the one before, so the pairs must be set from first to last.
        QWidget *next = control(QString::fromUtf8(name));
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        if (next)
            previous = next;
    }
    panel_->setFocus(); // the panel holds the focus when the window opens
}

// The handlers keep a reference to the lesson, so it must live as long as they can fire. Call this
// once: a second call would connect each handler again and run it twice per click.
void LessonWindow::attach(Lesson &lesson)
{
    lesson_ = &lesson;
    // clicked reports the user's clicks but not setChecked, so a box changed by the lesson does
    // not start its own handler.
    auto onClick = [this](const char *name, auto handler) {
        auto *button = qobject_cast<QAbstractButton *>(control(QString::fromUtf8(name)));
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    for (const auto &[name, scenario] : kScenarioButtons) {
        // A plain variable for the lambda, since structured bindings cannot be captured before
        // C++20.
        const Scenario which = scenario;
        // This returns only when the animation has ended. Its waits pump events, so another click
        // can start a run nested inside this one.
        onClick(name, [&lesson, which] { lesson.scenarioClick(which); });
    }
    onClick("syoki", [&lesson] { lesson.syokiClick(); });
    onClick("sim", [&lesson] { lesson.simClick(); });
    onClick("end", [&lesson] { lesson.endClick(); });
    onClick("tugihe", [&lesson] { lesson.tugiheClick(); });
    onClick("Command5", [&lesson] { lesson.command5Click(); });
    // idClicked delivers the number given to addButton, which is the entry's index.
    connect(penButtons_, &QButtonGroup::idClicked, this,
            [&lesson](int index) { lesson.option1Click(index); });

    PanelSurface *panelSurface = surface();
    connect(panelSurface, &PanelSurface::mouseDown, this,
            [&lesson](MouseButton button, int shift, QPointF at) {
                lesson.gamenMouseDown(button, shift, float(at.x()), float(at.y()));
            });
    connect(panelSurface, &PanelSurface::mouseMove, this,
            [&lesson](MouseButton button, int shift, QPointF at) {
                lesson.gamenMouseMove(button, shift, float(at.x()), float(at.y()));
            });
    connect(panelSurface, &PanelSurface::mouseUp, this,
            [&lesson](MouseButton button, int shift, QPointF at) {
                lesson.gamenMouseUp(button, shift, float(at.x()), float(at.y()));
            });
}

// Null until buildControls has made the panel.
PanelSurface *LessonWindow::surface() const { return panel_ ? panel_->surface() : nullptr; }

// The first widget with exactly this name wins, and an unknown name gives null. During the build
// only the widgets created so far can be found.
QWidget *LessonWindow::control(const QString &name) const
{
    for (QWidget *widget : controls_) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

void LessonWindow::resolveNames()
{
    for (int i = 0; i < kFigureCount; ++i)
        figures_[std::size_t(i)] = findItem(figureName(Figure(i)));
    for (int i = 0; i < kLineCount; ++i) {
        lineNames_[std::size_t(i)] = lineName(Line(i));
        // Only the guides on the window get an item here. The line setters test for it and send a
        // guide without one to the panel's surface.
        if (onWindow(Line(i)))
            mapLines_[std::size_t(i)] = findItem(lineNames_[std::size_t(i)]);
    }
    for (int i = 0; i < kTextBoxCount; ++i)
        textBoxes_[std::size_t(i)] = static_cast<QLineEdit *>(control(textBoxName(TextBox(i))));
    for (int i = 0; i < kCheckCount; ++i)
        checkBoxes_[std::size_t(i)] = static_cast<QCheckBox *>(control(checkName(Check(i))));
    for (int i = 0; i < kControlCount; ++i) {
        const QString name = controlName(Control(i));
        // A switchable control is either a painted label or a widget, so both are looked up and
        // setEnabled uses the one that exists.
        switchItems_[std::size_t(i)] = findItem(name);
        switchWidgets_[std::size_t(i)] = control(name);
    }
    speedBox_ = static_cast<QComboBox *>(control(QStringLiteral("Combo1")));
}

// Item changes go through here so that the old and the new place are both repainted; without the
// old bounds a moved figure would leave its image behind. An item hidden before and after adds
// nothing to the region, and nothing is repainted.
void LessonWindow::changeItem(Item *item, const std::function<void(Item &)> &change)
{
    const QRect before = itemBounds(*item);
    const bool wasVisible = item->visible;
    change(*item);
    QRegion dirty;
    if (wasVisible)
        dirty += before;
    if (item->visible)
        dirty += itemBounds(*item);
    update(dirty);
}

LessonWindow::Item *LessonWindow::findItem(const QString &name)
{
    for (Item &item : items_) {
        if (QLatin1String(item.entry->name) == name)
            return &item;
    }
    return nullptr;
}

const LessonWindow::Item *LessonWindow::findItem(const QString &name) const
{
    // The search itself changes nothing and the result goes back as const, so one loop serves both
    // versions.
    return const_cast<LessonWindow *>(this)->findItem(name);
}

// Gives an empty rectangle for an unknown name. A line's ends may come in either order, hence the
// normalizing; a level line yields a height of 0.
QRectF LessonWindow::itemRect(const QString &name) const
{
    const Item *item = findItem(name);
    if (!item)
        return {};
    if (item->entry->kind == ItemKind::line)
        return QRectF(item->line.p1(), item->line.p2()).normalized();
    return item->rect;
}

bool LessonWindow::itemVisible(const QString &name) const
{
    const Item *item = findItem(name);
    return item && item->visible;
}

QRect LessonWindow::itemBounds(const Item &item) const
{
    // Wide borders and lines are centred on their outline; one pixel more
    // covers the rasteriser's rounding.
    const qreal reach = item.entry->penWidth / 2.0 + 1.0;
    // A level or upright line has no area of its own, so the reach also keeps its bounds from
    // being empty. At 3 pixels wide the reach is 2.5: a line from (135, 648) to (165, 648) covers
    // x 132.5 to 167.5, widened to 132 to 168.
    const QRectF box = item.entry->kind == ItemKind::line
                           ? QRectF(item.line.p1(), item.line.p2()).normalized()
                           : item.rect;
    return box.adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void LessonWindow::paintItem(QPainter &painter, const Item &item) const
{
    const PaintedItem &entry = *item.entry;
    switch (entry.kind) {
    case ItemKind::label: {
        painter.fillRect(item.rect, QColor(entry.back));
        painter.save();
        // Text longer than its label is cut off at the edge. Intersecting keeps the clip set by
        // paintEvent, and restore brings it back for the next item.
        painter.setClipRect(item.rect, Qt::IntersectClip);
        painter.setFont(item.font);
        painter.setPen(item.enabled ? QColor(entry.fore) : kGreyText);
        const Qt::Alignment align = entry.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.drawText(item.rect, int(align | Qt::AlignTop | Qt::TextSingleLine), item.text);
        painter.restore();
        break;
    }
    case ItemKind::rectangle:
    case ItemKind::oval: {
        QRectF outline = item.rect;
        if (entry.penWidth > 0) {
            // A one-pixel border covers the shape's outermost pixels; wider
            // ones are centred on that ring.
            outline.adjust(0.5, 0.5, -0.5, -0.5);
            painter.setPen(itemPen(entry));
        } else {
            painter.setPen(Qt::NoPen);
        }
        painter.setBrush(QColor(entry.back));
        if (entry.kind == ItemKind::oval)
            painter.drawEllipse(outline);
        else
            painter.drawRect(outline);
        break;
    }
    case ItemKind::line:
        painter.setPen(itemPen(entry));
        painter.drawLine(item.line);
        break;
    }
}

// Items are painted in table order, so later ones cover earlier ones. Every visible item that
// touches the region is drawn again, which keeps overlaps right in a partial repaint.
void LessonWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The region can be several separate patches, while the fill below takes the rectangle around
    // them all. Without the clip it would wipe out items between the patches that are not drawn
    // again.
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), QColor(LessonLayout::kFormBack));
    // Crisp shapes and lines; text keeps the platform's smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item &item : items_) {
        if (item.visible && event->region().intersects(itemBounds(item)))
            paintItem(painter, item);
    }
}

// endClick sets the quitting flag before it calls closeWindow, so a close arriving later skips it.
// A window without a lesson simply closes.
void LessonWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar quits like the "終了" button, also from inside a run.
    if (lesson_ && !lesson_->quitting())
        lesson_->endClick();
    event->accept();
}

void LessonWindow::setFigureTop(Figure figure, float top)
{
    // An unchanged position causes no repaint. moveTop shifts the whole rectangle and keeps its
    // height.
    Item *item = figures_[std::size_t(figure)];
    if (item && item->rect.top() != top)
        changeItem(item, [top](Item &it) { it.rect.moveTop(top); });
}

void LessonWindow::setFigureVisible(Figure figure, bool visible)
{
    Item *item = figures_[std::size_t(figure)];
    if (item && item->visible != visible)
        changeItem(item, [visible](Item &it) { it.visible = visible; });
}

// The ends are window pixels for the map's guides and panel pixels for the others.
void LessonWindow::setLineEnds(Line line, PointF from, PointF to)
{
    const QLineF ends(from.x, from.y, to.x, to.y);
    if (Item *item = mapLines_[std::size_t(line)]) {
        if (item->line != ends)
            changeItem(item, [ends](Item &it) { it.line = ends; });
    } else
        surface()->setLineEnds(lineNames_[std::size_t(line)], ends);
}

void LessonWindow::setLineVisible(Line line, bool visible)
{
    if (Item *item = mapLines_[std::size_t(line)]) {
        if (item->visible != visible)
            changeItem(item, [visible](Item &it) { it.visible = visible; });
    } else
        surface()->setLineVisible(lineNames_[std::size_t(line)], visible);
}

void LessonWindow::addGridLine(int index) { surface()->addGridLine(index); }

void LessonWindow::setGridLineEnds(int index, PointF from, PointF to)
{
    surface()->setGridLineEnds(index, QLineF(from.x, from.y, to.x, to.y));
}

void LessonWindow::setGridLineWidth(int index, int width)
{
    surface()->setGridLineWidth(index, width);
}

void LessonWindow::setGridLineVisible(int index, bool visible)
{
    surface()->setGridLineVisible(index, visible);
}

void LessonWindow::setText(TextBox box, std::string_view utf8)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    // A string_view need not end in a zero byte, so its length is passed along.
    edit->setText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    edit->setCursorPosition(0);
}

// Widgets stand on whole pixels: a half-pixel place goes to the nearer one.
void LessonWindow::setTextTop(TextBox box, float top)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    // Top and left arrive in separate calls, so each setter keeps the other coordinate as it is.
    edit->move(edit->x(), qRound(top));
}

void LessonWindow::setTextLeft(TextBox box, float left)
{
    QLineEdit *edit = textBoxes_[std::size_t(box)];
    edit->move(qRound(left), edit->y());
}

// A disabled label only changes to grey text when painted; a widget is disabled by Qt and takes no
// more input.
void LessonWindow::setEnabled(Control which, bool enabled)
{
    if (Item *label = switchItems_[std::size_t(which)]) {
        if (label->enabled != enabled)
            changeItem(label, [enabled](Item &item) { item.enabled = enabled; });
    } else if (QWidget *widget = switchWidgets_[std::size_t(which)])
        widget->setEnabled(enabled);
}

int LessonWindow::checkValue(Check check) const
{
    return checkBoxes_[std::size_t(check)]->isChecked() ? 1 : 0;
}

void LessonWindow::setCheckValue(Check check, int value)
{
    checkBoxes_[std::size_t(check)]->setChecked(value != 0);
}

// Includes a speed typed into the box, not just those in the list. Automatic waits read it anew
// each time, so a change during a run counts from the next wait.
std::string LessonWindow::speedText() const { return speedBox_->currentText().toStdString(); }

void LessonWindow::clearPanel() { surface()->clear(); }

void LessonWindow::printOnPanel(PointF topLeft, double points, std::string_view utf8)
{
    surface()->print(QPointF(topLeft.x, topLeft.y), points,
                     QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void LessonWindow::drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour)
{
    // A missing colour is passed on as missing, not turned into black, so the surface can tell the
    // two apart.
    std::optional<QColor> pen;
    if (colour)
        pen = toColour(*colour);
    surface()->drawSegment(QPointF(from.x, from.y), QPointF(to.x, to.y), pen);
}

void LessonWindow::setPanelPenWidth(int width) { surface()->setPenWidth(width); }

void LessonWindow::closeWindow()
{
    // hide sends no close event, so closeEvent is not entered again from here. exit only asks the
    // event loop to end: handlers still on the stack return normally, and runs unwind through the
    // quitting flag.
    hide();
    QCoreApplication::exit(0);
}

} // namespace lesson
