// The window moved between a desk screen and a projector of twice the scale:
// the panel's persistent drawing follows the screen's pixel ratio, keeps
// what was drawn, and draws sharp at the new ratio from then on.

#include "shell_fixture.h"
#include "desktop/shell_setup.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>

using namespace lesson;
using namespace lesson::test;

namespace {

QScreen *screenNamed(const char *name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// Puts the window on `screen` at the lesson's size, as a teacher dragging it
// there and the desktop keeping its size would.
void moveTo(Shell &shell, QScreen *screen)
{
    shell.window.windowHandle()->setScreen(screen);
    shell.window.move(screen->geometry().topLeft() + QPoint(40, 40));
    QCoreApplication::processEvents(); // the new screen's geometry arrives
    shell.window.resize(1018, 662);
    QCoreApplication::processEvents();
}

int darkPixels(const QImage &image, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 90 ? 1 : 0;
    return count;
}

const QPoint kOnTrace{385, 265};             // A-san's trace at minute 45, panel pixels
const QRect kLabel4000{0, 25, 68, 28};       // the 4000 m label, panel pixels

} // namespace

class ScreenChangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ShellSetup::afterApplication();
        QVERIFY(screenNamed("desk"));
        QVERIFY(screenNamed("projector"));
        QCOMPARE(screenNamed("projector")->devicePixelRatio(), 2.0);
    }

    void drawingFollowsTheScreensRatio()
    {
        Shell shell;
        moveTo(shell, screenNamed("desk"));
        shell.setSpeed("0");
        shell.click("a1");
        PanelSurface *surface = shell.window.surface();
        QCOMPARE(surface->drawing().size(), QSize(677, 501));

        // On the projector: what was drawn is still there, now at its pixels.
        moveTo(shell, screenNamed("projector"));
        QCOMPARE(shell.window.devicePixelRatioF(), 2.0);
        QCOMPARE(surface->drawing().size(), QSize(1354, 1002));
        QCOMPARE(surface->drawing().devicePixelRatio(), 2.0);
        QImage image = shell.grab();
        QCOMPARE(image.size(), QSize(2036, 1324));
        QCOMPARE(hex(image.pixel((kPanelOrigin + kOnTrace) * 2)), hex(0x000000));
        const QRect label((kPanelOrigin + kLabel4000.topLeft()) * 2, kLabel4000.size() * 2);
        QVERIFY(darkPixels(image, label) > 400);

        // The next reset and run draw at the projector's own pixels.
        shell.click("a1");
        image = shell.grab();
        QCOMPARE(hex(image.pixel((kPanelOrigin + kOnTrace) * 2)), hex(0x000000));
        QVERIFY(unevenBlocks(image, label) > 20);

        // And back on the desk.
        moveTo(shell, screenNamed("desk"));
        QCOMPARE(surface->drawing().size(), QSize(677, 501));
        QCOMPARE(surface->drawing().devicePixelRatio(), 1.0);
        image = shell.grab();
        QCOMPARE(image.size(), QSize(1018, 662));
        QCOMPARE(hex(image.pixel(kPanelOrigin + kOnTrace)), hex(0x000000));
    }
};

int main(int argc, char *argv[])
{
    // Two screens side by side, the second a projector at twice the scale.
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [
        {"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "projector", "x": 1920, "y": 0, "width": 3840, "height": 2160,
         "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "desk=1;projector=2");
    qunsetenv("QT_SCALE_FACTOR");

    ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    ScreenChangeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_change_test.moc"
