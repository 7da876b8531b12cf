// The lesson full screen on one screen of the size the test is run with
// (1920 × 1080, 1024 × 768 or 800 × 600): scaled to fit and centred, drawn
// at the screen's pixels, with the pointer landing where it points, clicks
// reaching the widgets inside a run's waits, and nothing lost by switching.

#include "shell_fixture.h"
#include "desktop/full_screen_view.h"
#include "desktop/presenter_screen.h"
#include "desktop/shell_setup.h"
#include "lesson/window/screen_fit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPointingDevice>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace lesson;
using namespace lesson::test;

namespace {

constexpr QRgb kFormGreen = 0x008000;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kRed = 0xFF0000;

QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

void key(QWidget *to, Qt::Key k) { QTest::keyClick(to, k); }

// Where a window pixel shows full screen, to the nearest screen pixel.
QPoint onScreen(const FullScreenView &view, QPointF windowPixel)
{
    return view.viewportTransform().map(windowPixel).toPoint();
}

void clickOnScreen(FullScreenView &view, QPointF windowPixel)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onScreen(view, windowPixel));
}

QPointF centreOf(Shell &shell, const char *name)
{
    QWidget *widget = shell.find(name);
    return QRectF(widget->mapTo(&shell.window, QPoint(0, 0)), widget->size()).center();
}


} // namespace

class FullScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    // F11 fills the screen at the fitted scale, the bars in the form's green;
    // F11 again gives the window back as designed.
    void fillsTheScreenAtTheFittedScale()
    {
        Shell shell;
        key(&shell.window, Qt::Key_F11);
        PresenterScreen &screen = shell.window.presenter();
        QVERIFY(screen.fullScreen());
        FullScreenView *view = screen.fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const ScreenFit fit = fitToScreen(screenSize().width(), screenSize().height());
        QCOMPARE(view->size(), screenSize());
        QCOMPARE(view->scale(), fit.scale);
        if (screenSize() == QSize(1920, 1080))
            QCOMPARE(std::round(view->scale() * 100) / 100, 1.63);
        // The window's corners land where the fit puts them.
        QCOMPARE(view->viewportTransform().map(QPointF(0, 0)).x(), std::floor(fit.left));
        QCOMPARE(view->viewportTransform().map(QPointF(1018, 662)).y(),
                 std::floor(fit.top) + 662 * fit.scale);

        const QImage image = view->grab().toImage();
        QCOMPARE(image.size(), screenSize());
        if (fit.left >= 2) {
            QCOMPARE(hex(rgb(image, {0, image.height() / 2})), hex(kFormGreen));
            QCOMPARE(hex(rgb(image, {image.width() - 1, image.height() / 2})), hex(kFormGreen));
        }
        if (fit.top >= 2) {
            QCOMPARE(hex(rgb(image, {image.width() / 2, 0})), hex(kFormGreen));
            QCOMPARE(hex(rgb(image, {image.width() / 2, image.height() - 1})), hex(kFormGreen));
        }

        key(view, Qt::Key_F11);
        QVERIFY(!screen.fullScreen());
        QVERIFY(shell.window.isVisible() && shell.window.isWindow());
        QVERIFY(!view->isVisible());
        QCOMPARE(shell.window.size(), QSize(1018, 662));
        QCOMPARE(shell.grab().size(), QSize(1018, 662));
    }

    // Lines and text stand on the screen's pixels: the 1000 m grid line is
    // pure form green across its whole width between pure yellow, and the
    // panel's drawing (the axis labels) is kept at the screen's resolution.
    void drawsAtTheScreensPixels()
    {
        Shell shell;
        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const qreal scale = view->scale();
        const QImage image = view->grab().toImage();

        // The grid line at panel y 340, halfway between two vertical ones.
        const QPoint across = onScreen(*view, kPanelOrigin + QPointF(105, 340));
        QPoint first, last;
        int width = 0;
        for (first = across; rgb(image, first - QPoint(0, 1)) == kFormGreen; first.ry()--)
            ;
        for (last = across; rgb(image, last + QPoint(0, 1)) == kFormGreen; last.ry()++)
            ;
        width = last.y() - first.y() + 1;
        QVERIFY2(std::abs(width - 2 * scale) <= 1, qPrintable(QString::number(width)));
        QCOMPARE(hex(rgb(image, first - QPoint(0, 1))), hex(kYellow));
        QCOMPARE(hex(rgb(image, last + QPoint(0, 1))), hex(kYellow));

        const QImage &drawing = shell.window.surface()->drawing();
        QCOMPARE(drawing.devicePixelRatio(), scale);
        QCOMPARE(drawing.size(), (QSizeF(677, 501) * scale).toSize());
        // The 4000 label's ink is as tall as the text at the scaled size:
        // drawn there, not stretched (a stretched one would be the same
        // height but with blocks of repeated pixels).
        int inkTop = -1, inkBottom = -1;
        for (int y = 0; y < int(60 * scale); ++y)
            for (int x = 0; x < int(68 * scale); ++x)
                if (qGray(drawing.pixel(x, y)) < 90) {
                    if (inkTop < 0)
                        inkTop = y;
                    inkBottom = y;
                }
        QVERIFY(inkTop >= 0);
        const QRect label(0, inkTop, int(68 * scale), inkBottom - inkTop + 1);
        QVERIFY(unevenBlocks(drawing, label) > 20);
    }

    // A stroke drawn on the screen lands under the pointer: the point pressed
    // on the screen is where the pen's ink is, on the screen and in the
    // drawing.
    void strokesLandUnderThePointer()
    {
        Shell shell;
        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        clickOnScreen(*view, centreOf(shell, "Command5")); // メモ
        QVERIFY(shell.lesson.penState().memoMode);

        const QPoint from = onScreen(*view, kPanelOrigin + QPointF(200.3, 150.6));
        const QPoint to = onScreen(*view, kPanelOrigin + QPointF(320.2, 260.1));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        const QPointF pressedAt = view->toWindow(from) - QPointF(kPanelOrigin);
        QCOMPARE(shell.lesson.penState().lastX, float(pressedAt.x()));
        QCOMPARE(int(shell.lesson.penState().lastY), int(std::nearbyint(pressedAt.y())));
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(view->viewport(), from + (to - from) * i / 10);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);

        const QImage image = view->grab().toImage();
        const QPoint middle = from + (to - from) / 2;
        QCOMPARE(hex(rgb(image, middle)), hex(kRed));
        QCOMPARE(hex(rgb(image, to - (to - from) / 10)), hex(kRed));
        const QPointF inPanel = view->toWindow(middle) - QPointF(kPanelOrigin);
        const QImage &drawing = shell.window.surface()->drawing();
        QCOMPARE(hex(rgb(drawing, (inPanel * drawing.devicePixelRatio()).toPoint())), hex(kRed));
    }

    // The pointer over a standard button highlights it full screen as in the
    // window, and the highlight goes when the pointer leaves.
    void hoverHighlights()
    {
        Shell shell;
        const QPointF memo = centreOf(shell, "Command5") + QPointF(0, -8); // メモ's face, above its caption
        QWidget *button = shell.find("Command5");
        const QPoint inButton = (memo - QPointF(button->mapTo(&shell.window, QPoint(0, 0)))).toPoint();
        const QRgb windowAtRest = button->grab().toImage().pixel(inButton);
        QTest::mouseMove(&shell.window, memo.toPoint());
        const QRgb windowHovered = button->grab().toImage().pixel(inButton);
        QVERIFY2(windowHovered != windowAtRest, "the window highlights the button under the pointer");
        QTest::mouseMove(&shell.window, QPoint(500, 300));

        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::mouseMove(view->viewport(), onScreen(*view, {500, 300}));
        const QRgb away = button->grab().toImage().pixel(inButton);
        QTest::mouseMove(view->viewport(), onScreen(*view, memo));
        const QRgb over = button->grab().toImage().pixel(inButton);
        QTest::mouseMove(view->viewport(), onScreen(*view, {500, 300}));
        const QRgb left = button->grab().toImage().pixel(inButton);
        QCOMPARE(QList<QString>({hex(away), hex(over), hex(left)}),
                 QList<QString>({hex(windowAtRest), hex(windowHovered), hex(windowAtRest)}));
    }

    // Full screen, the speed list works by mouse: a click on the arrow opens
    // it, a click on a speed picks it and closes the list, and a click
    // elsewhere closes it, all without leaving full screen.
    void theSpeedListWorksByMouse()
    {
        Shell shell;
        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto *combo = shell.find<QComboBox>("Combo1");
        const QPointF arrow = centreOf(shell, "Combo1") + QPointF(combo->width() / 2.0 - 6, 0);
        QList<QString> seen;
        for (const bool pick : {true, false}) {
            clickOnScreen(*view, arrow);
            const bool opened = combo->view()->isVisible();
            if (opened && pick) {
                // Where the list, held in the scene beside the window, shows 250 on the screen.
                QAbstractItemView *list = combo->view();
                QWidget *frame = list->window();
                const QPoint inFrame = list->viewport()->mapTo(frame, list->visualRect(combo->model()->index(5, 0)).center());
                QVERIFY(frame->graphicsProxyWidget());
                const QPoint onView = view->mapFromScene(frame->graphicsProxyWidget()->mapToScene(QPointF(inFrame)));
                QTest::mouseMove(view->viewport(), onView);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onView, QApplication::doubleClickInterval() + 100);
            } else if (opened) {
                clickOnScreen(*view, {500, 300}); // beside the list, on the panel
            }
            seen << QString("%1: opened %2, text %3, closed %4, full screen %5")
                        .arg(pick ? "a speed picked" : "a click beside", QString(opened ? "yes" : "no"),
                             combo->currentText(), QString(combo->view()->isVisible() ? "no" : "yes"),
                             QString(shell.window.presenter().fullScreen() ? "yes" : "no"));
        }
        QCOMPARE(seen, QList<QString>({"a speed picked: opened yes, text 250, closed yes, full screen yes",
                                       "a click beside: opened yes, text 250, closed yes, full screen yes"}));
    }

    // Full screen, Esc with the speed list open closes the list alone, as it
    // does in the window, however the list was opened; the next Esc leaves
    // full screen. The keys come as the screen's window system gives them,
    // to the full-screen window.
    void escClosesTheSpeedListFirst_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("opened by its arrow") << false;
        QTest::newRow("opened by Alt+Down in the box") << true;
    }
    void escClosesTheSpeedListFirst()
    {
        QFETCH(bool, byKey);
        Shell shell;
        PresenterScreen &presenter = shell.window.presenter();
        presenter.enterFullScreen();
        FullScreenView *view = presenter.fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto *combo = shell.find<QComboBox>("Combo1");
        if (byKey) {
            clickOnScreen(*view, centreOf(shell, "Combo1"));
            QTest::keyClick(view->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        } else {
            clickOnScreen(*view, centreOf(shell, "Combo1") + QPointF(combo->width() / 2.0 - 6, 0));
        }
        QTRY_VERIFY(combo->view()->isVisible());
        const auto state = [&] {
            return QString("list %1, full screen %2")
                .arg(QString(combo->view()->isVisible() ? "open" : "closed"),
                     QString(presenter.fullScreen() ? "yes" : "no"));
        };
        QList<QString> seen{state()};
        QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
        seen << state();
        QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
        seen << state();
        QCOMPARE(seen, QList<QString>({"list open, full screen yes", "list closed, full screen yes",
                                       "list closed, full screen no"}));
    }

    // Full screen, a click into the speed box or a value box gives it the
    // keyboard as in the window: typed digits go into the speed box, and a
    // typed "b" is a letter there, not the black screen; a value box keeps
    // its figure, and "b" is the black screen.
    void aClickGivesABoxTheKeyboard()
    {
        Shell shell;
        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QList<QString> seen;
        for (const char *name : {"Combo1", "Text1"}) {
            clickOnScreen(*view, centreOf(shell, name));
            QLineEdit *box = name == QString("Combo1") ? shell.find<QComboBox>(name)->lineEdit() : shell.find<QLineEdit>(name);
            const bool focused = box->hasFocus();
            box->selectAll();
            QTest::keyClicks(view, "37b");
            seen << QString("%1: focus %2, text %3, covered %4")
                        .arg(name, QString(focused ? "yes" : "no"), box->text(),
                             QString(shell.window.presenter().covered() ? "yes" : "no"));
        }
        QCOMPARE(seen, QList<QString>({"Combo1: focus yes, text 37b, covered no", "Text1: focus yes, text 0, covered yes"}));
    }

    // Switching full screen, either way, in the middle of a stroke ends it
    // as a release would: the mouse moved over the panel afterwards draws
    // nothing from where the stroke stopped.
    void switchingEndsTheStroke()
    {
        Shell shell;
        shell.click("Command5"); // メモ
        // The mouse on the panel, in panel pixels, in the window shown now.
        const auto mouse = [&shell](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
            FullScreenView *view = shell.window.presenter().fullScreenView();
            if (!view) {
                shell.panelMouse(type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held);
                return;
            }
            const QPoint on = onScreen(*view, kPanelOrigin + at);
            if (type == QEvent::MouseButtonPress)
                QTest::mousePress(view->viewport(), Qt::LeftButton, {}, on);
            else if (type == QEvent::MouseMove)
                QTest::mouseMove(view->viewport(), on);
            else
                QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
        };
        const auto yes = [](bool b) { return QString(b ? "yes" : "no"); };
        // The drawing is kept at the pixels of the window shown.
        const auto drawn = [&shell](QPointF at) {
            const QImage &drawing = shell.window.surface()->drawing();
            return hex(rgb(drawing, (at * drawing.devicePixelRatio()).toPoint()));
        };
        QList<QString> seen;
        for (const bool toFullScreen : {true, false}) {
            const qreal y = toFullScreen ? 100 : 300;
            mouse(QEvent::MouseButtonPress, {100, y}, Qt::LeftButton);
            for (int x = 110; x <= 200; x += 10)
                mouse(QEvent::MouseMove, {qreal(x), y}, Qt::LeftButton);
            const bool downBefore = shell.lesson.penState().penDown;
            FullScreenView *view = shell.window.presenter().fullScreenView();
            key(view ? static_cast<QWidget *>(view) : &shell.window, Qt::Key_F11);
            const bool switched = shell.window.presenter().fullScreen() == toFullScreen;
            const bool downAfter = shell.lesson.penState().penDown;
            if (FullScreenView *now = shell.window.presenter().fullScreenView())
                QVERIFY(QTest::qWaitForWindowExposed(now));
            // Moves over the panel in the window now shown, and the button let go there.
            for (int x = 210; x <= 400; x += 10)
                mouse(QEvent::MouseMove, {qreal(x), y + 50}, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, {400, y + 50}, Qt::NoButton);
            seen << QString("%1: down %2, switched %3, down %4, drawn %5, beyond %6")
                        .arg(toFullScreen ? "into full screen" : "back to the window", yes(downBefore),
                             yes(switched), yes(downAfter), drawn({150, y}), drawn({300, y + 50}));
        }
        QCOMPARE(seen, QList<QString>({
            QString("into full screen: down yes, switched yes, down no, drawn %1, beyond %2").arg(hex(kRed), hex(kYellow)),
            QString("back to the window: down yes, switched yes, down no, drawn %1, beyond %2").arg(hex(kRed), hex(kYellow)),
        }));
    }

    // A finger on the panel draws full screen as the mouse does: the
    // toolkit makes mouse events of the touch, and they land under it.
    void fingerStrokesDraw()
    {
        static QPointingDevice *touchScreen = QTest::createTouchDevice();
        Shell shell;
        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        clickOnScreen(*view, centreOf(shell, "Command5")); // メモ

        QWindow *screenWindow = view->windowHandle();
        const QPoint from = onScreen(*view, kPanelOrigin + QPointF(150, 300));
        const QPoint to = onScreen(*view, kPanelOrigin + QPointF(400, 300));
        QTest::touchEvent(screenWindow, touchScreen).press(0, from, screenWindow);
        for (int i = 1; i <= 10; ++i)
            QTest::touchEvent(screenWindow, touchScreen).move(0, from + (to - from) * i / 10, screenWindow);
        QTest::touchEvent(screenWindow, touchScreen).release(0, to, screenWindow);

        const QImage image = view->grab().toImage();
        QCOMPARE(hex(rgb(image, from + (to - from) / 2)), hex(kRed));
        QVERIFY(!shell.lesson.penState().penDown);
    }

    // Clicks during a run started full screen reach the widget under them:
    // "次" steps the manual run, and 「終了」 ends everything at once.
    void clicksInsideARunsWaits()
    {
        Shell shell;
        shell.window.presenter().enterFullScreen();
        FullScreenView *view = shell.window.presenter().fullScreenView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QString afterNext;
        bool quitAtOnce = false;
        when(this, [&] { return shell.find("tugihe")->isEnabled() && shell.lesson.clockState().minute == 1; }, [&] {
            clickOnScreen(*view, centreOf(shell, "tugihe"));
            when(this, [&] { return shell.lesson.clockState().minute == 2; }, [&] {
                afterNext = shell.find<QLineEdit>("Text1")->text();
                clickOnScreen(*view, centreOf(shell, "end"));
                quitAtOnce = shell.lesson.quitting() && !view->isVisible();
            });
        });
        clickOnScreen(*view, centreOf(shell, "a2"));
        QCOMPARE(afterNext, QStringLiteral(" 2"));
        QVERIFY(quitAtOnce);
        QCOMPARE(shell.lesson.runDepth(), 0);
    }

    // Into full screen and back in the middle of a manual run with a stroke
    // on the panel: the drawing afterwards is exactly that of the same
    // lesson never switched, at the window's own pixels.
    void switchingKeepsTheDrawing()
    {
        const auto lessonOf = [this](Shell &shell, bool switching) {
            QImage drawing;
            // "次" by PageDown at every wait, on whichever window shows the
            // lesson; at minute 5 into full screen and a stroke, at 7 back.
            std::function<void()> step = [&] {
                when(this, [&] { return shell.find("tugihe")->isEnabled() && !shell.lesson.clockState().stepReleased; }, [&] {
                    const int minute = shell.lesson.clockState().minute;
                    if (minute == 5) {
                        if (switching)
                            key(&shell.window, Qt::Key_F5);
                        shell.lesson.handle(Command::of(CommandKind::toggleMemo));
                        shell.lesson.handle(Command::pen(CommandKind::penPressed, {100, 100}));
                        shell.lesson.handle(Command::pen(CommandKind::penMoved, {180.5, 160}));
                        shell.lesson.handle(Command::pen(CommandKind::penMoved, {250, 120}));
                        shell.lesson.handle(Command::pen(CommandKind::penReleased, {}));
                        shell.lesson.handle(Command::of(CommandKind::toggleMemo));
                    }
                    if (minute == 7 && switching)
                        key(shell.window.presenter().fullScreenView(), Qt::Key_Escape);
                    if (minute == 9) {
                        drawing = shell.window.surface()->drawing();
                        shell.lesson.handle(Command::of(CommandKind::quit));
                        return;
                    }
                    FullScreenView *view = shell.window.presenter().fullScreenView();
                    key(view ? static_cast<QWidget *>(view) : &shell.window, Qt::Key_PageDown);
                    step();
                });
            };
            step();
            shell.click("a2");
            return drawing;
        };
        Shell plain;
        const QImage unswitched = lessonOf(plain, false);
        Shell shell;
        const QImage switched = lessonOf(shell, true);
        QVERIFY(!unswitched.isNull());
        QVERIFY(!shell.window.presenter().fullScreen());
        QCOMPARE(switched.devicePixelRatio(), 1.0);
        QCOMPARE(switched, unswitched);
    }

    // The picture kept for full screen, made at the window's first line and
    // drawn beside the window's as the drawing grows, shows on entering
    // exactly what the same strokes drawn full screen from the first do.
    void theKeptPictureIsTheFullScreensDrawing()
    {
        const auto drawnThenShown = [](Shell &shell, bool fullScreenFirst) {
            if (fullScreenFirst)
                shell.window.presenter().enterFullScreen();
            shell.lesson.handle(Command::of(CommandKind::toggleMemo));
            shell.lesson.handle(Command::pen(CommandKind::penPressed, {40, 300}));
            shell.lesson.handle(Command::pen(CommandKind::penMoved, {300.5, 120}));
            shell.lesson.handle(Command::pen(CommandKind::penMoved, {520, 410}));
            shell.lesson.handle(Command::pen(CommandKind::penReleased, {}));
            shell.lesson.handle(Command::pen(CommandKind::penPressed, {60, 80}));
            shell.lesson.handle(Command::pen(CommandKind::penMoved, {200, 450}));
            shell.lesson.handle(Command::pen(CommandKind::penReleased, {}));
            if (!fullScreenFirst)
                shell.window.presenter().enterFullScreen();
            return shell.window.surface()->drawing();
        };
        Shell first;
        const QImage reference = drawnThenShown(first, true);
        Shell shell;
        const QImage kept = drawnThenShown(shell, false);
        QCOMPARE(reference.devicePixelRatio(), shell.window.presenter().fullScreenView()->scale());
        QCOMPARE(kept.devicePixelRatio(), reference.devicePixelRatio());
        QVERIFY(kept == reference);
    }
};

int main(int argc, char *argv[])
{
    // One screen of the size the test is run with: LESSON_TEST_SCREEN=WxH.
    const QByteArray size = qgetenv("LESSON_TEST_SCREEN").isEmpty() ? "1920x1080" : qgetenv("LESSON_TEST_SCREEN");
    const QList<QByteArray> wh = size.split('x');
    QTemporaryFile screens;
    if (!screens.open() || wh.size() != 2)
        return 1;
    screens.write("{\"screens\": [{\"name\": \"room\", \"x\": 0, \"y\": 0, \"width\": " + wh[0]
                  + ", \"height\": " + wh[1] + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qunsetenv("QT_SCALE_FACTOR");

    ShellSetup::beforeApplication();
    QApplication app(argc, argv);
    FullScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "full_screen_test.moc"
