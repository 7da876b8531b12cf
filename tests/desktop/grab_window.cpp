// grab-window [--state STATE] PATH.png: saves a picture of the lesson window,
// made without a screen (run it with QT_QPA_PLATFORM=offscreen), for the
// README and the teacher's guide. STATE is one of
//   first       the window as it first opens (the default)
//   labelled    the same, with numbered callouts on its controls
//   run         an automatic A-san-and-bus run at minute 45, every guide on
//   pen         after an A-san-and-B-san run, pen strokes on the graph
//   fullscreen  the run's picture full screen, on a 1920 × 1080 screen
//   keysheet    the key sheet (F1) over the window
//   boxes       each text box at every value it can take, one a row, the box
//               at the row's left; each row's box name and text printed, a
//               tab between them, one a line
// grab-window --scenario BUTTON [--minute M] [--overlays all|none] PATH.png
// saves instead the window at the end of the run behind the scenario button
// BUTTON (a1, b2, abus2...), or, for a manual run, in its first wait at
// minute M or after;
// with --overlays all every check box is ticked first and the lines named
// (L). The automatic minutes
// pass at speed 0, inside the button's click; a manual run is stepped by
// clicks on 次, one a wait.
// The lesson is driven as the tests drive it: clicks on its controls and
// strokes on its panel.

#include "desktop/fonts.h"
#include "desktop/full_screen_view.h"
#include "desktop/presenter_screen.h"
#include "desktop/shell_setup.h"
#include "lesson/base/number_text.h"
#include "lesson/base/scenario.h"
#include "lesson/window/layout.h"
#include "shell_fixture.h"
#include "desktop/action_menu_popup.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryFile>
#include <QTextStream>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace lesson;
using namespace lesson::test;

namespace {

enum class State { first, labelled, run, pen, fullScreen, keySheet, boxes, menu };

struct StateName {
    const char *name;
    State state;
};

constexpr StateName kStates[] = {
    {"first", State::first}, {"labelled", State::labelled}, {"run", State::run},
    {"pen", State::pen}, {"fullscreen", State::fullScreen}, {"keysheet", State::keySheet},
    {"boxes", State::boxes}, {"menu", State::menu},
};

std::optional<State> stateNamed(std::string_view name)
{
    for (const StateName &entry : kStates) {
        if (name == entry.name)
            return entry.state;
    }
    return std::nullopt;
}

// A number on the picture pointing at one thing of the layout: `item` names
// a control or a painted item; the line starts at `anchor` (a fraction of its
// rectangle) and the number stands `offset` pixels from there. The guide
// (docs/使い方.md) says what each number is: keep the two in step.
struct Callout {
    int number;
    const char *item;
    QPointF anchor;
    QPointF offset;
};

constexpr Callout kCallouts[] = {
    {1, "syoki", {1, 0.5}, {24, 0}},
    {2, "Frame1", {0.84, 0.04}, {0, 0}},
    {3, "Frame2", {0.84, 0.035}, {0, 0}},
    {4, "tugihe", {0, 0.5}, {-18, 0}},
    {5, "Shape2", {0.5, 0.5}, {4, 0}},
    {6, "Label1", {0, 0.5}, {-28, 0}},
    {7, "gamen", {0.97, 0.04}, {0, 0}},
    {8, "Command5", {0, 0.5}, {-20, 0}},
    {9, "Option1(2)", {0.5, 1}, {0, 21}},
    {10, "end", {0.5, 1}, {0, 20}},
    {11, "sen", {1, 0.5}, {20, -2}},
    {12, "sim", {1, 0.5}, {20, 0}},
    {13, "iti", {1, 0.5}, {20, -2}},
    {14, "atai2", {1, 0.5}, {20, 0}},
    {15, "jikan", {1, 0.5}, {20, -2}},
    {16, "atai", {1, 0.5}, {20, 0}},
    {17, "Combo1", {0, 0.5}, {-24, 0}},
};

QRectF toQt(const Rect &r) { return QRectF(r.x, r.y, r.w, r.h); }

// Where an item of the layout table stands on the window, in window pixels.
std::optional<QRectF> layoutRect(std::string_view name)
{
    if (const ControlEntry *control = LessonLayout::findControl(name)) {
        QRectF rect = toQt(control->rect);
        if (!control->container)
            return rect;
        // A frame's children stand in its pixels, the panel's in its inside's.
        if (std::string_view(control->container) == LessonLayout::kPanel)
            return rect.translated(kPanelOrigin);
        if (const ControlEntry *container = LessonLayout::findControl(control->container))
            return rect.translated(container->rect.x, container->rect.y);
        return std::nullopt;
    }
    for (const PaintedItem &item : LessonLayout::windowItems()) {
        if (name == item.name && item.kind != ItemKind::line)
            return toQt(item.rect);
    }
    return std::nullopt;
}

// Numbered red discs with a line to what they name, drawn over `image`.
bool drawCallouts(QImage &image)
{
    const QColor red(0xC0, 0x00, 0x00);
    constexpr qreal radius = 10;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = LessonFonts::font(10, true);
    painter.setFont(font);
    for (const Callout &callout : kCallouts) {
        const std::optional<QRectF> rect = layoutRect(callout.item);
        if (!rect) {
            QTextStream(stderr) << "grab-window: no item " << callout.item << " in the layout\n";
            return false;
        }
        const QPointF anchor = rect->topLeft()
            + QPointF(callout.anchor.x() * rect->width(), callout.anchor.y() * rect->height());
        const QPointF centre = anchor + callout.offset;
        if (std::hypot(callout.offset.x(), callout.offset.y()) > radius + 4) {
            painter.setPen(QPen(red, 2));
            painter.drawLine(anchor, centre);
            painter.setBrush(red);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(anchor, 2.5, 2.5);
        }
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(red);
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)),
                         Qt::AlignCenter, QString::number(callout.number));
    }
    return true;
}

// The run's picture: A-san and the bus with the figures, both guides and
// both values on, taken in the wait after minute 45, when the bus has
// overtaken A-san and nears the station. The rest of the run then goes by
// without waiting.
QImage runPicture(Shell &shell, bool fullScreen)
{
    for (const char *box : {"sim", "iti", "atai2", "jikan", "atai"})
        shell.click(box);
    if (fullScreen)
        shell.window.presenter().enterFullScreen();
    QImage picture;
    shell.setSpeed("10");
    inWaitOf(shell, 45, [&shell, &picture, fullScreen] {
        FullScreenView *view = shell.window.presenter().fullScreenView();
        picture = fullScreen && view ? view->grab().toImage() : shell.grab();
        shell.setSpeed("0");
    });
    shell.click("abus1");
    return picture;
}

// Points of a circle round a panel point, as a hand would go round it.
QList<QPointF> circleRound(QPointF centre, qreal radius)
{
    QList<QPointF> points;
    for (int step = 0; step <= 40; ++step) {
        const qreal angle = 2 * std::numbers::pi * step / 36;
        points << centre + QPointF(radius * std::cos(angle), radius * 0.8 * std::sin(angle));
    }
    return points;
}

// An arrow from `tail` to `tip`: its shaft, then its head in one stroke.
void arrow(Shell &shell, QPointF tail, QPointF tip)
{
    shell.stroke({tail, tip});
    const qreal back = std::atan2(tail.y() - tip.y(), tail.x() - tip.x());
    const auto wing = [&](qreal turn) {
        return tip + 18 * QPointF(std::cos(back + turn), std::sin(back + turn));
    };
    shell.stroke({wing(0.5), tip, wing(-0.5)});
}

// After an A-san-and-B-san run: a thin red ring round the point where B-san
// overtakes A-san (minute 30, 2500 m), a thin green line from it across to
// the distance axis, a bold blue arrow at it. Memo mode and the pens are
// chosen by clicks, as a teacher would.
QImage penPicture(Shell &shell)
{
    shell.setSpeed("0");
    shell.click("ab1");
    shell.setSpeed("100");
    shell.click(LessonLayout::findControl(CommandKind::toggleMemo)->name);
    const QPointF meeting(graph::x(30), graph::y(2500));
    shell.click("Option1(0)"); // thin red
    shell.stroke(circleRound(meeting, 20));
    shell.click("Option1(1)"); // thin green
    shell.stroke({meeting - QPointF(22, 0), meeting - QPointF(120, 1),
                  QPointF(graph::kOriginX + 4, meeting.y())});
    shell.click("Option1(6)"); // bold blue
    arrow(shell, meeting + QPointF(120, -70), meeting + QPointF(26, -16));
    return shell.grab();
}

// Every text box at every value it can take: the minutes 0 to 80 and the
// distances 0 to 4000 in steps of 25 (50, 75 and 200 m a minute all land on
// them), as the lesson writes them, and each box's laid-out text.
QImage boxesPicture(Shell &shell)
{
    constexpr int kRow = 40;
    struct Row {
        TextBox box;
        std::string text;
    };
    std::vector<Row> rows;
    for (TextBox box : {TextBox::minute, TextBox::timeValue, TextBox::distance, TextBox::secondDistance}) {
        const bool minutes = box == TextBox::minute || box == TextBox::timeValue;
        rows.push_back({box, shell.find<QLineEdit>(LessonLayout::name(box))->text().toStdString()});
        for (int value = 0; value <= (minutes ? 80 : 4000); value += minutes ? 1 : 25)
            rows.push_back({box, numberText(value)});
    }
    QImage picture(80, kRow * int(rows.size()), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QTextStream out(stdout);
    // Each figure shown in its box as the lesson would show it.
    Scene shown = shell.lesson.scene();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Scene next = shown;
        next[rows[i].box].text = rows[i].text;
        shell.view.present(next, shown);
        shown = next;
        painter.drawImage(0, kRow * int(i), shell.find<QLineEdit>(LessonLayout::name(rows[i].box))->grab().toImage());
        out << LessonLayout::name(rows[i].box) << "\t" << QString::fromStdString(rows[i].text) << "\n";
    }
    return picture;
}

// Whether the scenario button `button` starts a manual run.
bool isManualButton(const ControlEntry &button) { return !isAutomatic(Scenario(button.command.arg)); }

// Clicks 次 in every manual wait until the wait at `minute`, and there takes
// the picture and ends the lesson, which unwinds the run. Each wait is found
// by 次 being enabled, so the minutes that pass without waiting (a manual
// run's first, B-san's automatic ten) need no counting.
void stepUntil(Shell &shell, int minute, QImage &picture)
{
    QWidget *next = shell.find(LessonLayout::name(Control::next));
    when(&shell.window, [next] { return next->isEnabled(); }, [&shell, minute, &picture] {
        if (shell.find<QLineEdit>(LessonLayout::name(TextBox::minute))->text().trimmed().toInt() >= minute) {
            picture = shell.grab();
            shell.click(LessonLayout::findControl(CommandKind::quit)->name);
            return;
        }
        stepUntil(shell, minute, picture);
        shell.click(LessonLayout::name(Control::next));
    });
}

// The window after the run of the scenario button `button`, or in a manual
// run's wait at `minute`, with every check box ticked and the lines named when
// `overlays` says so.
QImage scenarioPicture(Shell &shell, const ControlEntry &button, std::optional<int> minute, bool overlays)
{
    if (overlays) {
        for (const ControlEntry &control : LessonLayout::controls()) {
            if (control.kind == ControlKind::checkBox && !shell.find<QCheckBox>(control.name)->isChecked())
                shell.click(control.name);
        }
        shell.pressKey(Qt::Key_L);
    }
    shell.setSpeed("0");
    QImage picture;
    if (isManualButton(button))
        stepUntil(shell, minute.value_or(graph::kLastMinute + 1), picture);
    shell.click(button.name);
    return picture.isNull() ? shell.grab() : picture;
}

} // namespace

int main(int argc, char *argv[])
{
    State state = State::first;
    const ControlEntry *scenario = nullptr;
    std::optional<int> minute;
    bool overlays = false;
    const char *out = nullptr;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            const std::optional<State> named = stateNamed(argv[++i]);
            usage = usage || !named;
            state = named.value_or(state);
        } else if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc) {
            scenario = LessonLayout::findControl(argv[++i]);
            usage = usage || !scenario || scenario->command.kind != CommandKind::startScenario;
        } else if (std::strcmp(argv[i], "--minute") == 0 && i + 1 < argc) {
            char *end = nullptr;
            minute = int(std::strtol(argv[++i], &end, 10));
            usage = usage || *end != '\0' || *minute < 0;
        } else if (std::strcmp(argv[i], "--overlays") == 0 && i + 1 < argc) {
            const std::string_view which = argv[++i];
            overlays = which == "all";
            usage = usage || (which != "all" && which != "none");
        } else if (!out) {
            out = argv[i];
        } else {
            usage = true;
        }
    }
    // A minute is a manual run's wait; the states stand alone.
    usage = usage || (minute && (!scenario || !isManualButton(*scenario))) || (scenario && state != State::first);
    if (usage || !out) {
        QTextStream(stderr) << "usage: grab-window [--state first|labelled|run|pen|fullscreen|keysheet|boxes|menu] PATH.png\n"
                               "       grab-window --scenario BUTTON [--minute M] [--overlays all|none] PATH.png\n";
        return 2;
    }

    // Full screen offscreen: one screen of a large TV's size.
    QTemporaryFile screens;
    if (state == State::fullScreen && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        if (!screens.open())
            return 1;
        screens.write(R"({"screens": [{"name": "tv", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }

    ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    ShellSetup::afterApplication();

    Shell shell;
    QImage picture;
    switch (state) {
    case State::first: picture = scenario ? scenarioPicture(shell, *scenario, minute, overlays) : shell.grab(); break;
    case State::labelled:
        picture = shell.grab();
        if (!drawCallouts(picture))
            return 1;
        break;
    case State::run: picture = runPicture(shell, false); break;
    case State::fullScreen: picture = runPicture(shell, true); break;
    case State::pen: picture = penPicture(shell); break;
    case State::boxes: picture = boxesPicture(shell); break;
    case State::keySheet:
        shell.window.presenter().cover(ScreenCover::Kind::keySheet);
        picture = shell.grab();
        break;
    case State::menu:
        shell.window.actionMenu().open();
        picture = shell.grab();
        break;
    }

    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(out))) {
        QTextStream(stderr) << "grab-window: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
