#include "desktop/lesson_window.h"

#include "desktop/problem_editor.h"

#include "lesson/scenario/speed_text.h"
#include "lesson/window/lesson.h"
#include "desktop/action_menu_popup.h"
#include "desktop/control_factory.h"
#include "desktop/fonts.h"
#include "desktop/graph_panel.h"
#include "desktop/panel_surface.h"
#include "desktop/presenter_screen.h"
#include "desktop/qt_convert.h"
#include "desktop/window_keys.h"
#include "lesson/window/look.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QtMath>

#include <new>

namespace lesson {

namespace {

// The pen over the panel's value boxes: a stroke that begins on one draws
// on the panel while the lesson's pen takes the boxes; else the box keeps
// the press, to select its figures.
class PenOverValueBoxes final : public QObject {
public:
    PenOverValueBoxes(const Lesson &lesson, PanelSurface *surface)
        : QObject(surface), lesson_(lesson), surface_(surface)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!stroke_ && !(press && lesson_.penDrawsOverValueBoxes()))
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = static_cast<QWidget *>(watched)->mapTo(surface_, mouse->position());
        // As on the panel itself: any press starts the stroke from here,
        // any release ends it.
        if (press) {
            stroke_ = true;
            // The toolkit gave the box the focus before the press came here:
            // it goes where a press on the panel gives it.
            for (QWidget *w = surface_; w; w = w->parentWidget()) {
                if (w->focusPolicy() & Qt::ClickFocus) {
                    w->setFocus(Qt::MouseFocusReason);
                    break;
                }
            }
            emit surface_->penPressed(at, mouse->modifiers().testFlag(Qt::ShiftModifier));
        } else if (type == QEvent::MouseMove) {
            emit surface_->penMoved(at);
        } else {
            stroke_ = mouse->buttons() != Qt::NoButton;
            emit surface_->penReleased();
        }
        return true;
    }

private:
    const Lesson &lesson_;
    PanelSurface *surface_;
    bool stroke_ = false; // a stroke began on a box and goes on
};

} // namespace

LessonWindow::LessonWindow(QWidget *parent) : QWidget(parent), scene_(*this)
{
    setWindowTitle(QString::fromUtf8(LessonLayout::kCaption));
    setFont(LessonFonts::defaultFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(LessonLayout::kClientWidth, LessonLayout::kClientHeight);
    buildItems();
    buildControls();
    buildNotice();
    buildFocusChain();
    presenter_ = new PresenterScreen(*this, *surface());
    keys_ = new WindowKeys(*this, *presenter_);
    menu_ = new ActionMenuPopup(*this, *presenter_);
    keys_->setMenu(menu_);
}

LessonWindow::~LessonWindow() = default;

void LessonWindow::buildItems()
{
    for (const PaintedItem &entry : LessonLayout::windowItems()) {
        PaintedScene::Item item;
        item.name = QString::fromUtf8(entry.name);
        item.kind = entry.kind;
        item.rect = QRectF(qt::rect(entry.rect));
        item.line = qt::line(entry.line);
        item.text = QString::fromUtf8(entry.text);
        item.back = qt::colour(entry.back);
        item.fore = qt::colour(entry.fore);
        item.penWidth = entry.penWidth;
        item.dashed = entry.dashed;
        item.centred = entry.centred;
        item.visible = entry.visible;
        if (entry.kind == ItemKind::label) {
            item.font = LessonFonts::font(
                look::textPoints(entry.points), entry.bold);
            if (entry.sizedToText) {
                // The label grows or shrinks to its text; its top left stays.
                const QFontMetricsF metrics(item.font);
                item.rect.setSize(QSizeF(qCeil(metrics.horizontalAdvance(item.text)),
                                         QFontMetrics(item.font).height()));
            }
        }
        scene_.add(item);
    }
}

void LessonWindow::buildControls()
{
    penButtons_ = new QButtonGroup(this);
    penButtons_->setExclusive(true);
    for (const ControlEntry &entry : LessonLayout::controls()) {
        QWidget *container = this;
        if (entry.container) {
            container = std::string_view(entry.container) == LessonLayout::kPanel
                            ? static_cast<QWidget *>(surface())
                            : control(entry.container);
        }
        QWidget *widget = ControlFactory::create(entry, container);
        widget->raise(); // the table is back to front
        if (entry.kind == ControlKind::panel)
            panel_ = static_cast<GraphPanel *>(widget);
        if (entry.kind == ControlKind::optionButton)
            penButtons_->addButton(static_cast<QRadioButton *>(widget), entry.index);
    }
}

namespace {

// A notice's box: its face, its border and its text line, painted as the
// layout gives them; its button is a child.
class NoticeBox : public QWidget {
public:
    NoticeBox(const NoticeEntry &entry, QWidget *parent) : QWidget(parent), entry_(entry)
    {
        setObjectName(QString::fromUtf8(entry.name));
        setGeometry(qt::rect(entry.rect));
        setFont(LessonFonts::font(look::textPoints(entry.points), entry.bold));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int border = entry_.borderWidth;
        painter.fillRect(rect(), qt::colour(entry_.fore));
        painter.fillRect(rect().adjusted(border, border, -border, -border), qt::colour(entry_.back));
        painter.setPen(qt::colour(entry_.fore));
        const QRect line(0, entry_.textTop, width(), QFontMetrics(font()).height());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(entry_.text));
    }

private:
    const NoticeEntry &entry_;
};

} // namespace

void LessonWindow::buildNotice()
{
    const NoticeEntry &entry = LessonLayout::runLimitNotice();
    auto *notice = new NoticeBox(entry, this);
    ControlFactory::create(entry.button, notice);
    notice->hide(); // until its cue shows it, in front of everything
    notice->raise();
}

void LessonWindow::buildFocusChain()
{
    QWidget *previous = nullptr;
    for (const char *name : LessonLayout::focusOrder()) {
        QWidget *next = control(name);
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        if (next)
            previous = next;
    }
    panel_->setFocus(); // the panel holds the focus when the window opens
}

void LessonWindow::attach(Lesson &lesson)
{
    lesson_ = &lesson;
    // Each control sends the command its row in the layout table names.
    const auto wire = [this, &lesson](const ControlEntry &entry) {
        if (entry.command.kind == CommandKind::none)
            return;
        const Command command = entry.command;
        if (entry.kind == ControlKind::comboBox) {
            // The speed box: each text it shows, typed or picked, as the core reads it.
            connect(control<QComboBox>(entry.name), &QComboBox::editTextChanged, this,
                    [this, command](const QString &text) {
                        send({command.kind, speedMilliseconds(text.toStdString()), {}});
                    });
            return;
        }
        connect(control<QAbstractButton>(entry.name), &QAbstractButton::clicked, this,
                [this, command] { send(command); });
    };
    for (const ControlEntry &entry : LessonLayout::controls())
        wire(entry);
    wire(LessonLayout::runLimitNotice().button);
    // A key whose command a button sends presses that button, which does
    // nothing while it is disabled; the others go to the lesson directly.
    keys_->setSend([this](const Command &command) {
        const ControlEntry *button = LessonLayout::findControl(command.kind);
        if (button && button->command == command)
            control<QAbstractButton>(button->name)->click();
        else
            send(command);
    });
    menu_->attach(lesson, [this](const KeyAction &action) { keys_->perform(action); });

    keys_->setEditor([this](bool open) {
        if (open)
            problemEditor().open(lesson_->problem());
        else if (editor_)
            editor_->reject();
    });

    PanelSurface *panelSurface = surface();
    panelSurface->setDrawing(lesson.drawing());
    const auto pen = [this](CommandKind kind, QPointF at, bool straight = false) {
        send({kind, straight ? 1 : 0, {float(at.x()), float(at.y())}});
    };
    connect(panelSurface, &PanelSurface::penPressed, this,
            [pen](QPointF at, bool straight) { pen(CommandKind::penPressed, at, straight); });
    connect(panelSurface, &PanelSurface::penMoved, this,
            [pen](QPointF at) { pen(CommandKind::penMoved, at); });
    connect(panelSurface, &PanelSurface::penReleased, this, [pen] { pen(CommandKind::penReleased, {}); });
    auto *overBoxes = new PenOverValueBoxes(lesson, panelSurface);
    for (const ControlEntry &entry : LessonLayout::controls()) {
        if (entry.kind == ControlKind::textBox && entry.container &&
            std::string_view(entry.container) == LessonLayout::kPanel)
            control(entry.name)->installEventFilter(overBoxes);
    }
}

ProblemEditor &LessonWindow::problemEditor()
{
    // The editor puts the problem it is given in the window, at its initial screen.
    if (!editor_) {
        editor_ = new ProblemEditor(this, [this](Problem problem) {
            if (lesson_ && !stopped_)
                lesson_->useProblem(std::move(problem));
        });
    }
    return *editor_;
}

void LessonWindow::setProblemActions(std::function<void(PresenterAction)> act)
{
    keys_->setProblemActions(std::move(act));
}

PanelSurface *LessonWindow::surface() const { return panel_ ? panel_->surface() : nullptr; }

QRectF LessonWindow::itemRect(const QString &name) const
{
    const PaintedScene::Item *item = scene_.find(name);
    if (!item)
        return {};
    if (item->kind == ItemKind::line)
        return QRectF(item->line.p1(), item->line.p2()).normalized();
    return item->rect;
}

void LessonWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), qt::colour(LessonLayout::kFormBack));
    scene_.paint(painter, event->region());
}

void LessonWindow::send(const Command &command)
{
    if (stopped_ || !lesson_)
        return;
    try {
        lesson_->handle(command);
    } catch (const std::bad_alloc &) {
        // The runs whose waits this command came in would go on from a
        // lesson left halfway: the lesson ends, every wait with it, and the
        // window stays as it is.
        stop();
        try {
            lesson_->handle(Command::of(CommandKind::quit));
        } catch (const std::bad_alloc &) {
        }
    }
}

void LessonWindow::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(false);
    auto *bar = new QLabel(QString::fromUtf8(kOutOfMemoryNotice), this);
    bar->setObjectName("stopped");
    bar->setWordWrap(true);
    bar->setAlignment(Qt::AlignCenter);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(palette);
    QFont font = bar->font();
    font.setPointSizeF(14.25);
    font.setBold(true);
    bar->setFont(font);
    bar->setGeometry(0, height() - 64, width(), 64);
    bar->show();
    bar->raise();
}

void LessonWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar quits like the "終了" button, also from inside a run.
    if (lesson_ && !stopped_)
        lesson_->handle(Command::of(CommandKind::quit));
    event->accept();
}

} // namespace lesson
