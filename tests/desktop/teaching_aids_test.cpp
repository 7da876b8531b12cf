// The teaching aids with real keys and mouse strokes, by the window's
// pixels: a manual run stepped back, ink taken back and done again, the
// trace hidden and shown, and the lines' names at the meeting.

#include "shell_fixture.h"
#include "desktop/shell_setup.h"

#include <QLineEdit>

#include <functional>

using namespace lesson;
using namespace lesson::test;

namespace {

int shownMinute(const Shell &shell) { return shell.find<QLineEdit>("Text1")->text().trimmed().toInt(); }

bool waitingForNext(const Shell &shell)
{
    return shell.find("tugihe")->isEnabled() && !shell.lesson.clockState().stepReleased;
}

// A stroke across the trace's part of the graph, in the window's red pen.
const QList<QPointF> kInk{{150, 120}, {260, 200}, {330, 180}, {420, 300}};

// Runs a manual scenario, pressing PageDown at every wait; at each wait
// `atWait(minute)` may act first and return true to hold the keys back for
// one pass. Returns once the run has ended. The passes live on the window,
// so none outlives the shell.
void driveManualRun(Shell &shell, const char *button, std::function<bool(int)> atWait)
{
    QObject *context = &shell.window;
    std::function<void()> step = [&, context] {
        if (shell.lesson.runDepth() == 0)
            return;
        if (waitingForNext(shell) && !atWait(shownMinute(shell)))
            shell.pressKey(Qt::Key_PageDown);
        later(context, step);
    };
    later(context, step);
    shell.click(button);
}

} // namespace

class TeachingAidsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    // Minute 28 reached backwards from minute 30, with the ink drawn at 30,
    // is minute 28 reached forwards with the same ink, pixel for pixel.
    void backTwiceEqualsForwards()
    {
        const auto withInkAt = [](int inkMinute, int backs) {
            Shell shell;
            QImage picture;
            bool inked = false;
            int pressed = 0;
            driveManualRun(shell, "a2", [&](int minute) {
                if (!inked && minute == inkMinute) {
                    shell.click("Command5"); // the run's reset turned memo mode off
                    shell.stroke(kInk);
                    inked = true;
                }
                if (inked && pressed < backs) {
                    shell.pressKey(Qt::Key_PageUp);
                    ++pressed;
                    return true;
                }
                if (inked && picture.isNull()) {
                    picture = shell.grab();
                    return false;
                }
                return false;
            });
            return picture;
        };
        const QImage forwards = withInkAt(28, 0);
        const QImage backwards = withInkAt(30, 2);
        QVERIFY(!forwards.isNull());
        QCOMPARE(backwards, forwards);
    }

    // At a manual run's last minute the run has ended, and PageUp still
    // steps back into it: minute 79 as it first was, pixel for pixel; then
    // PageDown steps on to the same end.
    void backFromTheLastMinute()
    {
        Shell shell;
        // PageDown at every wait, a picture of the first wait at minute 79;
        // the passes live as long as the test, which outlasts both runs.
        QImage at79;
        std::function<void()> step = [&] {
            if (shell.lesson.runDepth() == 0)
                return;
            if (waitingForNext(shell)) {
                if (shownMinute(shell) == 79 && at79.isNull())
                    at79 = shell.grab();
                shell.pressKey(Qt::Key_PageDown);
            }
            later(&shell.window, step);
        };
        later(&shell.window, step);
        shell.click("a2");
        QCOMPARE(shownMinute(shell), 80);
        const QImage forwards = at79, end = shell.grab();
        at79 = {};
        later(&shell.window, step);
        shell.pressKey(Qt::Key_PageUp);
        QVERIFY(!forwards.isNull());
        QCOMPARE(at79, forwards);
        QCOMPARE(shell.grab(), end);
    }

    // Ctrl+Z takes the stroke back, showing again the trace it covered;
    // Ctrl+Y and Ctrl+Shift+Z put it back; Delete clears it, Ctrl+Z undoes that.
    void undoRedoAndClearByPixels()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.click("abus1");
        shell.click("Command5");
        const QImage before = shell.grab();
        shell.stroke(kInk);
        const QImage inked = shell.grab();
        QVERIFY(inked != before);
        shell.pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shell.grab(), before);
        shell.pressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shell.grab(), inked);
        shell.pressKey(Qt::Key_Z, Qt::ControlModifier);
        shell.pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shell.grab(), inked);
        shell.pressKey(Qt::Key_Delete);
        QCOMPARE(shell.grab(), before);
        shell.pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shell.grab(), inked);
    }

    // With the trace hidden the eraser erases only what shows: across A-san's
    // line at minute 40, it leaves the line whole once H shows it again;
    // shown, the line is cut there.
    void theEraserLeavesAHiddenTraceWhole()
    {
        Shell plain;
        plain.setSpeed("0");
        plain.click("abus1");
        const QImage traced = plain.window.surface()->drawing();
        // Where the first line crosses panel row 240.
        QPoint onTheLine(100, 240);
        while (onTheLine.x() < 600 && rgb(traced, onTheLine) != 0)
            onTheLine.rx()++;
        QVERIFY(onTheLine.x() < 600);
        const auto drawnAt = [&onTheLine](Shell &shell) { return hex(rgb(shell.window.surface()->drawing(), onTheLine)); };

        for (const bool hidden : {true, false}) {
            Shell shell;
            shell.setSpeed("0");
            shell.click("abus1");
            shell.click("Command5");
            shell.lesson.handle(Command::of(CommandKind::choosePen, 7)); // the bold eraser
            if (hidden)
                shell.pressKey(Qt::Key_H);
            shell.stroke({QPointF(onTheLine) - QPointF(20, 15), QPointF(onTheLine) + QPointF(20, 15)});
            if (hidden)
                shell.pressKey(Qt::Key_H);
            QCOMPARE(shell.window.surface()->drawing() == traced, hidden);
            QCOMPARE(drawnAt(shell), hex(hidden ? 0 : 0xFFFF00));
        }
    }

    // H hides the trace while the run goes on; H again shows it as never hidden.
    void hiddenThenShownEqualsNeverHidden()
    {
        Shell plain;
        plain.setSpeed("0");
        plain.click("abus1");
        const QImage reference = plain.grab();

        Shell shell;
        shell.setSpeed("0");
        const QImage cueOff = shell.grab();
        shell.pressKey(Qt::Key_H);
        shell.click("abus1");
        const QImage hidden = shell.grab();
        // No trace inside the graph's frame; the cue shows above it.
        const QRect graphInside = QRect(QPoint(graph::x(0) + 2, graph::y(4000) + 2),
                                        QPoint(graph::x(80) - 2, graph::y(0) - 3)).translated(kPanelOrigin);
        QCOMPARE(countPixels(hidden, graphInside, blackInk), 0);
        QVERIFY(countPixels(reference, graphInside, blackInk) > 500);
        QVERIFY(rgb(hidden, {790, 66}) != rgb(cueOff, {790, 66}));
        shell.pressKey(Qt::Key_H);
        QCOMPARE(shell.grab(), reference);
    }

    // At the minute-30 meeting of A-san and B-san both names show, apart.
    void namesAtTheMeeting()
    {
        Shell shell;
        shell.pressKey(Qt::Key_L);
        QRectF a, b;
        bool bothShown = false;
        QImage picture;
        driveManualRun(shell, "ab2", [&](int minute) {
            if (minute == 30 && picture.isNull()) {
                picture = shell.grab();
                const PaintedScene &lines = shell.window.surface()->lines();
                const auto *asan = lines.find(u"headLabel(1)");
                const auto *bsan = lines.find(u"headLabel(0)");
                bothShown = asan && asan->visible && bsan && bsan->visible;
                if (bothShown) {
                    a = asan->rect;
                    b = bsan->rect;
                }
            }
            return false;
        });
        QVERIFY(bothShown);
        QVERIFY(!a.intersects(b));
        // A-san's name in its tag's cyan, with black text in it.
        const QRect shownA = a.toRect().translated(kPanelOrigin);
        QVERIFY(countPixels(picture, shownA, [](QRgb p) { return (p & 0xFFFFFF) == 0x00FFFF; }) > 100);
        QVERIFY(countPixels(picture, shownA, blackInk) > 10);
    }
};

QTEST_MAIN(TeachingAidsTest)
#include "teaching_aids_test.moc"
