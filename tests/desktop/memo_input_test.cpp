// The freehand pen driven by real input: touch drags, strokes sent while a
// run pumps its waits, pen widths chosen in the middle of a run, the bold
// eraser over the grid, and the reset's effect on the palette.

#include "shell_fixture.h"
#include "desktop/shell_setup.h"

#include <QLineEdit>
#include <QPointingDevice>
#include <QRadioButton>
#include <QScreen>
#include <QTabletEvent>
#include <QTimer>

#include <functional>
#include <memory>

using namespace lesson;
using namespace lesson::test;

namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrid = 0x008000;



// A mouse drag through the window system's path, as a real mouse gives it.
void mouseDrag(Shell &shell, const QList<QPoint> &panelPoints)
{
    QWindow *window = shell.window.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, kPanelOrigin + panelPoints.first());
    for (qsizetype i = 1; i < panelPoints.size(); ++i)
        QTest::mouseMove(window, kPanelOrigin + panelPoints[i]);
    QTest::mouseRelease(window, Qt::LeftButton, {}, kPanelOrigin + panelPoints.last());
}

// A mouse event queued behind whatever is pending, handed to the window
// system's path when the pump reaches it. (A QMouseEvent built now and posted
// to the window would share its point with the ones built after it.)
void queueMouse(Shell &shell, QEvent::Type type, QPoint panelPoint)
{
    QWindow *window = shell.window.windowHandle();
    const QPoint at = kPanelOrigin + panelPoint;
    QMetaObject::invokeMethod(
        window,
        [window, type, at] {
            if (type == QEvent::MouseButtonPress)
                QTest::mousePress(window, Qt::LeftButton, {}, at);
            else if (type == QEvent::MouseButtonRelease)
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            else
                QTest::mouseMove(window, at);
        },
        Qt::QueuedConnection);
}

// Zigzag points four pixels apart: a move lost between two of them would
// join its neighbours by a straight segment that misses its own point.
QList<QPoint> zigzag(QPoint start, int count)
{
    QList<QPoint> points;
    for (int i = 0; i < count; ++i)
        points << start + QPoint(4 * i, i % 2 ? 40 : 0);
    return points;
}

QPointingDevice *touchScreen = nullptr;

} // namespace

class MemoInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ShellSetup::afterApplication();
        touchScreen = QTest::createTouchDevice();
    }

    // A one-finger drag draws exactly what a mouse drag of the same path
    // draws: the panel takes the mouse events the toolkit makes of the touch.
    void touchDragDrawsLikeAMouseDrag()
    {
        const QList<QPoint> path{{100, 100}, {150, 130}, {200, 100}, {260, 180}, {300, 170}};
        QImage pristine;
        QImage byMouse;
        {
            Shell shell;
            pristine = shell.window.surface()->drawing();
            shell.click("Command5");
            mouseDrag(shell, path);
            byMouse = shell.window.surface()->drawing();
        }
        Shell shell;
        shell.click("Command5");
        QWidget *window = &shell.window;
        QTest::touchEvent(window, touchScreen).press(0, kPanelOrigin + path.first(), window);
        for (qsizetype i = 1; i < path.size(); ++i)
            QTest::touchEvent(window, touchScreen).move(0, kPanelOrigin + path[i], window);
        QTest::touchEvent(window, touchScreen).release(0, kPanelOrigin + path.last(), window);
        QCOMPARE(int(shell.lesson.penState().penDown), 0);
        QVERIFY(byMouse != pristine);
        QCOMPARE(hex(shell.drawn({150, 130})), hex(kRed));
        QCOMPARE(shell.window.surface()->drawing(), byMouse);
    }

    // A stylus reaches the pen as the mouse events the toolkit makes of the
    // tablet events nobody accepts; offscreen those can only be checked for
    // that: the synthesis stays on and the panel leaves tablet events alone.
    void stylusIsLeftToTheMouseSynthesis()
    {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTabletEvents));
        Shell shell;
        shell.click("Command5");
        const QPointingDevice stylus(QStringLiteral("stylus"), 1, QInputDevice::DeviceType::Stylus,
                                     QPointingDevice::PointerType::Pen,
                                     QInputDevice::Capability::Position
                                         | QInputDevice::Capability::Pressure,
                                     1, 3);
        PanelSurface *surface = shell.window.surface();
        const QPointF at(100, 100);
        QTabletEvent press(QEvent::TabletPress, &stylus, at, surface->mapToGlobal(at), 0.5, 0, 0,
                           0, 0, 0, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
        press.setAccepted(false);
        QCoreApplication::sendEvent(surface, &press);
        QVERIFY(!press.isAccepted());
    }

    // Moves queued between the pumps of an automatic run's waits, a few at
    // each minute, are all drawn: every point of the zigzag is red.
    void noMoveIsLostWhileARunPumps()
    {
        Shell shell;
        shell.setSpeed("20");
        const QList<QPoint> points = zigzag({400, 80}, 61);
        constexpr int movesPerMinute = 3;
        constexpr int firstMinute = 10;
        const int lastMinute = firstMinute + int(points.size() - 1) / movesPerMinute;
        for (int m = firstMinute; m <= lastMinute; ++m) {
            inWaitOf(shell, m, [&, m] {
                const int from = (m - firstMinute) * movesPerMinute;
                if (m == firstMinute) {
                    shell.click("Command5"); // the run's reset ended memo mode
                    queueMouse(shell, QEvent::MouseButtonPress, points[0]);
                }
                for (int i = from + 1; i <= from + movesPerMinute && i < points.size(); ++i)
                    queueMouse(shell, QEvent::MouseMove, points[i]);
                if (m == lastMinute) {
                    queueMouse(shell, QEvent::MouseButtonRelease, points.last());
                    shell.setSpeed("1");
                }
            });
        }
        shell.click("a1");
        QCOMPARE(shell.lesson.clockState().minute, 81);
        QCOMPARE(int(shell.lesson.penState().penDown), 0);
        QStringList missing;
        for (QPoint p : points) {
            if (shell.drawn(p) != kRed)
                missing << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not drawn: ") + missing.join(u' ')));
    }

    // A stroke drawn inside a wait reaches the screen before the run's next
    // step: what the platform shows, not a fresh rendering of the widgets.
    void strokeDuringARunShowsAtOnce()
    {
        Shell shell;
        shell.setSpeed("20");
        QScreen *screen = shell.window.windowHandle()->screen();
        const QPoint onStroke = kPanelOrigin + QPoint(550, 100);
        QRgb beforeStroke = 0;
        QRgb afterStroke = 0;
        int depth = 0;
        inWaitOf(shell, 10, [&] {
            shell.click("Command5");
            beforeStroke = rgb(screen->grabWindow(shell.window.winId()).toImage(), onStroke);
            mouseDrag(shell, {{500, 100}, {600, 100}});
            inWaitOf(shell, 11, [&] {
                afterStroke = rgb(screen->grabWindow(shell.window.winId()).toImage(), onStroke);
                depth = shell.lesson.runDepth();
                shell.setSpeed("0");
            });
        });
        shell.click("a1");
        QCOMPARE(depth, 1);
        QCOMPARE(hex(beforeStroke), hex(kYellow));
        QCOMPARE(hex(afterStroke), hex(kRed));
    }

    // The bold red pen chosen at minute 40 of a bus run: the bus's stand at
    // the park (minutes 20 to 30) stays 3 pixels thick, its stand at the
    // station (50 to 60) is 6; both black. The next run starts at 3 again.
    void boldPenMidRunWidensTheRestOfTheTrace()
    {
        Shell shell;
        shell.setSpeed("1");
        inWaitOf(shell, 40, [&] {
            shell.click("Command5");
            shell.click("Option1(4)");
        });
        shell.click("bus1");
        const QImage drawing = shell.window.surface()->drawing();
        QCOMPARE(runLength(drawing, {245, 40}, {0, 1}, kBlack), 3);
        QCOMPARE(runLength(drawing, {455, 440}, {0, 1}, kBlack), 6);

        shell.setSpeed("0");
        shell.click("bus1");
        QCOMPARE(runLength(shell.window.surface()->drawing(), {455, 440}, {0, 1}, kBlack), 3);
    }

    // The bold eraser across a red patch leaves a yellow band 20 pixels
    // wide; the minute 40 line it crosses stays green on the window, though
    // the drawing under it is erased.
    void boldEraserLeavesTheGrid()
    {
        Shell shell;
        shell.click("Command5");
        shell.click("Option1(4)");
        for (int y = 270; y <= 330; y += 4)
            mouseDrag(shell, {{300, y}, {400, y}});
        shell.click("Option1(7)");
        mouseDrag(shell, {{310, 300}, {390, 300}});

        const QImage grab = shell.grab();
        const QPoint beside(330, 300);
        QCOMPARE(runLength(grab, kPanelOrigin + beside, {0, 1}, kYellow), 20);
        QCOMPARE(hex(Shell::shown(grab, beside - QPoint(0, 11))), hex(kRed));
        QCOMPARE(hex(Shell::shown(grab, beside + QPoint(0, 11))), hex(kRed));
        for (int y = 290; y < 310; ++y) {
            QCOMPARE(hex(shell.drawn(QPoint(350, y))), hex(kYellow));
            const bool lineHere = Shell::shown(grab, QPoint(350, y)) == kGrid || Shell::shown(grab, QPoint(349, y)) == kGrid;
            QVERIFY2(lineHere, qPrintable(QStringLiteral("no grid line at y %1").arg(y)));
        }
    }

    // 初期画面 wipes the strokes and ends memo mode: the pen buttons are
    // disabled, the marked one stays marked, and the pen is thin red again.
    void resetEndsMemoModeAndKeepsTheMark()
    {
        Shell shell;
        shell.click("Command5");
        shell.click("Option1(5)");
        mouseDrag(shell, {{100, 200}, {200, 200}});
        QCOMPARE(hex(shell.drawn({150, 200})), hex(0x00FF00));

        shell.click("syoki");
        QCOMPARE(hex(shell.drawn({150, 200})), hex(kYellow));
        for (int i = 0; i < 8; ++i) {
            auto *pen = shell.find<QRadioButton>(qPrintable(QStringLiteral("Option1(%1)").arg(i)));
            QVERIFY(!pen->isEnabled());
            QCOMPARE(pen->isChecked(), i == 5);
        }
        mouseDrag(shell, {{100, 250}, {200, 250}}); // memo mode is off
        QCOMPARE(hex(shell.drawn({150, 250})), hex(kYellow));

        shell.click("Command5");
        mouseDrag(shell, {{100, 300}, {200, 300}});
        QCOMPARE(hex(shell.drawn({150, 300})), hex(kRed));
        QCOMPARE(runLength(shell.window.surface()->drawing(), {150, 300}, {0, 1}, kRed), 3);
    }
};

QTEST_MAIN(MemoInputTest)
#include "memo_input_test.moc"
