// The scenarios run by clicking their real buttons, probed on the rendered
// panel: the traces through their graph points, the grid in front of them,
// the overlays of manual steps pressed with 次, and runs nested inside each
// other's waits.

#include "../core/designed_motion.h"
#include "shell_fixture.h"
#include "desktop/shell_setup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

using namespace lesson;
using namespace lesson::test;

namespace {

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kGrid = 0x008000;

QString minuteText(int minute) { return QStringLiteral(" %1").arg(minute); }



// Whether a grid line (axes 3 pixels wide, the others 2) covers the pixel.
bool nearGrid(QPointF p)
{
    const int top = graph::y(graph::kRoadMetres) - 30;
    for (int m = graph::kFirstMinute; m <= graph::kLastMinute; m += 10) {
        if (std::abs(p.x() - graph::x(m)) < 3 && p.y() >= top - 2 && p.y() <= graph::kStationY + 2)
            return true;
    }
    const int right = graph::x(graph::kLastMinute) + 20;
    for (int metres = 0; metres <= graph::kRoadMetres; metres += 1000) {
        if (std::abs(p.y() - graph::y(metres)) < 3 && p.x() >= graph::kOriginX - 2 && p.x() <= right + 2)
            return true;
    }
    return false;
}

// A mover's graph point, from the motion laws.
QPointF pointOf(MoverPosition (*law)(int), int minute)
{
    const PointF p = law(minute).point;
    return QPointF(p.x, p.y);
}


// Presses 次 at each manual wait from minute `first` on, after `atWait` has
// looked at the scene and before `afterPress` does; at minute `last` runs
// `atLast` instead of pressing.
void pressNextFrom(Shell &shell, int first, int last, std::function<void(int)> atWait,
                   std::function<void()> atLast, std::function<void(int)> afterPress = {})
{
    inWaitOf(shell, first, [&shell, first, last, atWait, atLast, afterPress] {
        if (first == last) {
            atLast();
            return;
        }
        atWait(first);
        pressNextFrom(shell, first + 1, last, atWait, atLast, afterPress);
        shell.click("tugihe");
        if (afterPress)
            afterPress(first);
    });
}

// Records the minute display at every paint of the panel's inside.
class PaintRecorder : public QObject {
public:
    PaintRecorder(QWidget *watched, const QLineEdit *text1) : text1_(text1)
    {
        watched->installEventFilter(this);
    }
    std::set<QString> minutes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            minutes.insert(text1_->text());
        return false;
    }

private:
    const QLineEdit *text1_;
};

} // namespace

class ScenarioPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void tracesPassThroughTheGraphPoints_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("onTrace");
        auto asan = [](int m) { return pointOf(asanAt, m); };
        auto bsan = [](int m) { return pointOf(bsanAt, m); };
        auto bus = [](int m) { return pointOf(busAt, m); };

        QTest::newRow("a1, minute 0") << QByteArray("a1") << asan(0) << true;
        QTest::newRow("a1, minute 13") << QByteArray("a1") << asan(13) << true;
        QTest::newRow("a1, minute 57") << QByteArray("a1") << asan(57) << true;
        QTest::newRow("a1, minute 80 at the station") << QByteArray("a1") << asan(80) << true;
        QTest::newRow("a1, nothing past minute 80") << QByteArray("a1") << QPointF(640, 447) << false;

        QTest::newRow("b1, minute 10") << QByteArray("b1") << bsan(10) << true;
        QTest::newRow("b1, minute 24") << QByteArray("b1") << bsan(24) << true;
        QTest::newRow("b1, minute 63") << QByteArray("b1") << QPointF(511, 437) << true;
        QTest::newRow("b1, no trace while waiting at the park")
            << QByteArray("b1") << QPointF(105, 40) << false;
        QTest::newRow("b1, nothing past minute 63") << QByteArray("b1") << QPointF(520, 447) << false;

        QTest::newRow("ab1, A-san at minute 20") << QByteArray("ab1") << asan(20) << true;
        QTest::newRow("ab1, B-san at minute 20") << QByteArray("ab1") << bsan(20) << true;
        QTest::newRow("ab1, B-san overtakes A-san at minute 30")
            << QByteArray("ab1") << QPointF(280, 190) << true;
        QTest::newRow("ab1, A-san at minute 70") << QByteArray("ab1") << asan(70) << true;
        QTest::newRow("ab1, B-san sets off at minute 10, not before")
            << QByteArray("ab1") << QPointF(105, 40) << false;

        QTest::newRow("bus1, minute 7") << QByteArray("bus1") << bus(7) << true;
        QTest::newRow("bus1, minute 37") << QByteArray("bus1") << bus(37) << true;
        QTest::newRow("bus1, minute 63") << QByteArray("bus1") << bus(63) << true;
        QTest::newRow("bus1, at the park again at minute 80") << QByteArray("bus1") << bus(80) << true;
        QTest::newRow("bus1 draws no A-san") << QByteArray("bus1") << asan(30) << false;

        QTest::newRow("abus1, they meet at minute 16") << QByteArray("abus1") << QPointF(182, 120) << true;
        QTest::newRow("abus1, they meet at minute 40") << QByteArray("abus1") << QPointF(350, 240) << true;
        QTest::newRow("abus1, they meet at minute 64") << QByteArray("abus1") << QPointF(518, 360) << true;
        QTest::newRow("abus1, the bus at minute 45") << QByteArray("abus1") << bus(45) << true;
        QTest::newRow("abus1, A-san at minute 45") << QByteArray("abus1") << asan(45) << true;
    }

    // At speed 0 a whole run happens inside its click. The point is black in
    // the drawing; where no grid line lies over it, also on the window.
    void tracesPassThroughTheGraphPoints()
    {
        QFETCH(QByteArray, button);
        QFETCH(QPointF, point);
        QFETCH(bool, onTrace);
        Shell shell;
        shell.setSpeed("0");
        shell.click(button.constData());
        QCOMPARE(shell.find<QLineEdit>("Text1")->text(), minuteText(button == "b1" ? 63 : 80));
        const QRgb expected = onTrace ? kBlack : kYellow;
        QCOMPARE(hex(shell.drawn(point)), hex(expected));
        if (!nearGrid(point))
            QCOMPARE(hex(Shell::shown(shell.grab(), point)), hex(expected));
    }

    void busStandsBehindTheGridLines_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("bus1") << QByteArray("bus1");
        QTest::newRow("abus1") << QByteArray("abus1");
    }

    // The bus stands at the park for minutes 20 to 30 (the 4000 m line) and
    // at the station for minutes 50 to 60 (the time axis): its trace is in
    // the drawing but every pixel of those rows on the window stays grid green.
    void busStandsBehindTheGridLines()
    {
        QFETCH(QByteArray, button);
        Shell shell;
        shell.setSpeed("0");
        shell.click(button.constData());
        const QImage grab = shell.grab();
        struct Stand { int y, fromX, toX; };
        for (const Stand stand : {Stand{40, 210, 280}, Stand{440, 420, 490}}) {
            for (int x = stand.fromX; x <= stand.toX; ++x) {
                const QPoint at(x, stand.y);
                QVERIFY2(shell.drawn(at) == kBlack,
                         qPrintable(QStringLiteral("no trace at %1,%2").arg(x).arg(stand.y)));
                QVERIFY2(Shell::shown(grab, at) == kGrid,
                         qPrintable(QStringLiteral("%1 at %2,%3")
                                        .arg(hex(Shell::shown(grab, at))).arg(x).arg(stand.y)));
            }
        }
    }

    // A-san with the bus, stepped with real presses on 次, every overlay
    // switched on: at each wait the guides, the time guide, the value boxes
    // and the figures stand where that minute puts them; 次 is enabled while
    // waiting and disabled right after its click.
    void manualStepsShowTheirOverlays()
    {
        Shell shell;
        for (const char *box : {"sim", "iti", "jikan", "atai", "atai2"})
            shell.click(box);
        QStringList problems;
        QList<int> pressedAt;
        auto expect = [&problems](int m, bool ok, const QString &what) {
            if (!ok)
                problems << QStringLiteral("minute %1: %2").arg(m).arg(what);
        };
        auto *tugihe = shell.find("tugihe");
        auto boxAt = [&shell](const char *name) {
            auto *box = shell.find<QLineEdit>(name);
            return QStringLiteral("'%1' at %2,%3").arg(box->text()).arg(box->x()).arg(box->y());
        };

        const auto atWait = [&](int m) {
            pressedAt << m;
            const MoverPosition asanNow = asanAt(m);
            const MoverPosition busNow = busAt(m);
            const int x = int(asanNow.point.x);
            const int asanY = int(asanNow.point.y);
            const int busY = int(busNow.point.y);
            const int top = std::min(asanY, busY);
            const bool together = std::abs(asanY - busY) < 3;
            const QImage grab = shell.grab();
            auto colourAt = [&grab](QPoint p) { return rgb(grab, p); };

            expect(m, tugihe->isEnabled(), QStringLiteral("次 disabled while waiting"));
            expect(m, shell.find<QLineEdit>("Text1")->text() == minuteText(m), QStringLiteral("Text1"));
            expect(m, boxAt("Text2") == QStringLiteral("' %1' at %2,444").arg(m).arg(x - 25),
                   QStringLiteral("Text2 ") + boxAt("Text2"));
            expect(m, boxAt("Text3") == QStringLiteral("' %1' at 0,%2").arg(asanNow.metres).arg(asanY - 15),
                   QStringLiteral("Text3 ") + boxAt("Text3"));
            expect(m, boxAt("Text4") == QStringLiteral("' %1' at 0,%2").arg(busNow.metres).arg(busY - 15),
                   QStringLiteral("Text4 ") + boxAt("Text4"));
            expect(m, shell.window.itemRect(QStringLiteral("Shape1(1)")).top() == asanNow.top,
                   QStringLiteral("A-san's figure"));
            expect(m, shell.window.itemRect(QStringLiteral("Shape1(2)")).top() == busNow.top,
                   QStringLiteral("the bus's figure"));

            // Panel-side guides from the panel's edge to each point; where
            // the two meet, the bus's lies in front, on the panel as on the map.
            expect(m, colourAt(kPanelOrigin + QPoint(x - 3, busY)) == 0xFF0000,
                   QStringLiteral("the bus's panel guide"));
            if (!together) {
                expect(m, colourAt(kPanelOrigin + QPoint(x - 3, asanY)) == 0x0000FF,
                       QStringLiteral("A-san's panel guide"));
            }
            expect(m, colourAt(kPanelOrigin + QPoint(x + 4, asanY)) != 0x0000FF,
                   QStringLiteral("A-san's panel guide runs past the point"));
            // Map-side guides, seen between the road and the panel.
            expect(m, colourAt(QPoint(312, int(graph::mapGuideY(busY)))) == 0x800000, QStringLiteral("the bus's map guide"));
            if (!together)
                expect(m, colourAt(QPoint(312, int(graph::mapGuideY(asanY)))) == 0x0000FF, QStringLiteral("A-san's map guide"));

            // The time guide runs down from the upper of the two points,
            // probed where no horizontal guide crosses it.
            const auto clearOfGuides = [&](int y) {
                return std::abs(y - asanY) > 2 && std::abs(y - busY) > 2;
            };
            for (int probeY : {top + 4, (top + 440) / 2, 436}) {
                while (probeY < 437 && !clearOfGuides(probeY))
                    ++probeY;
                expect(m, colourAt(kPanelOrigin + QPoint(x, probeY)) == 0x00C000,
                       QStringLiteral("time guide at y %1").arg(probeY));
            }
            expect(m, colourAt(kPanelOrigin + QPoint(x, top - 4)) != 0x00C000,
                   QStringLiteral("time guide above the upper point"));
        };
        int presses = 0;
        QObject::connect(shell.find<QAbstractButton>("tugihe"), &QAbstractButton::clicked,
                         [&presses] { ++presses; });
        pressNextFrom(shell, 1, 80, atWait, [] {}, [&](int m) {
            expect(m, !tugihe->isEnabled(), QStringLiteral("次 still enabled after its click"));
        });
        shell.click("abus2");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        QList<int> everyWait;
        for (int m = 1; m < 80; ++m)
            everyWait << m;
        QCOMPARE(pressedAt, everyWait); // minute 0 passes without a press, 80 has no wait
        QCOMPARE(presses, 79);
        QVERIFY(!tugihe->isEnabled());
        QCOMPARE(shell.find<QLineEdit>("Text1")->text(), minuteText(80));
    }

    // 初期画面 inside a manual wait wipes the panel and releases the wait:
    // the next minute is drawn at once, as one segment on the wiped panel.
    void resetInsideAManualWaitAdvancesOneMinute()
    {
        const QImage pristine = [] {
            Shell fresh;
            return fresh.window.surface()->drawing();
        }();
        Shell shell;
        bool wipedAtOnce = false;
        bool waitingAgain = false;
        QRect changed;
        QPoint firstChange(-1, -1);
        pressNextFrom(shell, 1, 20, [](int) {}, [&] {
            shell.click("syoki");
            wipedAtOnce = shell.window.surface()->drawing() == pristine
                          && shell.find<QLineEdit>("Text1")->text() == QStringLiteral("0");
            inWaitOf(shell, 21, [&] {
                waitingAgain = shell.find("tugihe")->isEnabled();
                const QImage now = shell.window.surface()->drawing();
                for (int y = 0; y < now.height(); ++y) {
                    for (int x = 0; x < now.width(); ++x) {
                        if (now.pixel(x, y) != pristine.pixel(x, y))
                            changed |= QRect(x, y, 1, 1);
                    }
                }
                shell.click("end");
            });
        });
        shell.click("a2");
        QVERIFY(wipedAtOnce);
        QVERIFY(waitingAgain);
        // Only A-san's segment from minute 20 (210, 140) to 21 (217, 145).
        QVERIFY2(QRect(QPoint(207, 137), QPoint(220, 148)).contains(changed),
                 qPrintable(QStringLiteral("changed %1,%2 %3x%4").arg(changed.x()).arg(changed.y())
                                .arg(changed.width()).arg(changed.height())));
        QCOMPARE(hex(shell.drawn(QPointF(214, 143))), hex(kBlack));
    }

    // b1 clicked while a1 waits at minute 30 runs to its end (minute 64);
    // a1 then goes on at minute 65 and its next segment joins its minute-30
    // point (280, 190) to its minute-65 point (525, 365).
    void nestedRunResumesFromItsOwnPoint()
    {
        Shell shell;
        shell.setSpeed("5");
        auto *text1 = shell.find<QLineEdit>("Text1");
        QSignalSpy shownMinutes(text1, &QLineEdit::textChanged);
        int minuteAfterInner = -1;
        int depthInside = 0;
        inWaitOf(shell, 30, [&] {
            inWaitOf(shell, 40, [&] { depthInside = shell.lesson.runDepth(); });
            shell.click("b1");
            minuteAfterInner = shell.lesson.clockState().minute;
        });
        shell.click("a1");

        QCOMPARE(depthInside, 2);
        QCOMPARE(minuteAfterInner, 64);
        QCOMPARE(int(shell.lesson.clockState().minute), 81);
        QCOMPARE(shell.lesson.runDepth(), 0);
        QStringList expected;
        for (int m = 0; m <= 30; ++m)
            expected << minuteText(m);
        // b1's reset and its minute 0 reach the window as one scene.
        for (int m = 0; m <= 63; ++m)
            expected << minuteText(m);
        for (int m = 65; m <= 80; ++m)
            expected << minuteText(m);
        QStringList seen;
        for (const QList<QVariant> &args : shownMinutes)
            seen << args.first().toString();
        QCOMPARE(seen, expected);

        const QImage grab = shell.grab();
        // On the segment from minute 30 to 65: x 403 gives y 277.86.
        QCOMPARE(hex(Shell::shown(grab, QPointF(403, 278))), hex(kBlack));
        QCOMPARE(hex(Shell::shown(grab, QPointF(500, 347))), hex(kBlack));
        QCOMPARE(hex(Shell::shown(grab, QPointF(600, 419))), hex(kBlack)); // minutes 65 to 80
        // b1's reset wiped a1's first thirty minutes; B-san's line stays.
        QCOMPARE(hex(Shell::shown(grab, QPointF(161, 105))), hex(kYellow));
        QCOMPARE(hex(Shell::shown(grab, QPointF(238, 145))), hex(kBlack));
    }

    // Until a line is drawn the panel paints its texts straight from the
    // drawing; from then on it shows a picture of it. Both look the same,
    // and a trace first drawn as it is shown again after a run (H), inside
    // the repair that shows it, is not lost on the way between them.
    void theDrawingLooksTheSameWithOrWithoutAPicture()
    {
        Shell first;
        const QImage painted = first.window.surface()->grab().toImage();
        first.window.surface()->drawing();
        QCOMPARE(first.window.surface()->grab().toImage(), painted);

        Shell shown;
        shown.setSpeed("0");
        shown.click("a1");
        Shell hiddenThenShown;
        hiddenThenShown.setSpeed("0");
        hiddenThenShown.pressKey(Qt::Key_H);
        hiddenThenShown.click("a1");
        hiddenThenShown.pressKey(Qt::Key_H);
        QCOMPARE(hiddenThenShown.window.surface()->grab().toImage(), shown.window.surface()->grab().toImage());
        QCOMPARE(hex(hiddenThenShown.drawn(pointOf(asanAt, 30))), hex(kBlack));
    }

    // At speed 10 every step reaches the screen: the panel is painted inside
    // the wait of each of the 81 minutes.
    void everyMinuteIsPainted()
    {
        Shell shell;
        shell.setSpeed("10");
        PaintRecorder paints(shell.window.surface(), shell.find<QLineEdit>("Text1"));
        shell.click("a1");
        QStringList missing;
        for (int m = 0; m <= 80; ++m) {
            if (!paints.minutes.count(minuteText(m)))
                missing << QString::number(m);
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("minutes never painted: ") + missing.join(u' ')));
    }

    // 終了 clicked three runs deep, in a manual wait inside two automatic
    // ones, ends them all at once: no further minute, nothing more drawn.
    void quitInsideNestedWaitsEndsEverything()
    {
        Shell shell;
        shell.setSpeed("5");
        auto *text1 = shell.find<QLineEdit>("Text1");
        int depthAtQuit = 0;
        bool hiddenAtOnce = false;
        int shownAtQuit = 0;
        QImage drawingAtQuit;
        QSignalSpy shownMinutes(text1, &QLineEdit::textChanged);
        inWaitOf(shell, 5, [&] {
            inWaitOf(shell, 3, [&] {
                inWaitOf(shell, 1, [&] {
                    depthAtQuit = shell.lesson.runDepth();
                    shell.click("end");
                    hiddenAtOnce = shell.lesson.quitting() && !shell.window.isVisible();
                    shownAtQuit = int(shownMinutes.count());
                    drawingAtQuit = shell.window.surface()->drawing();
                });
                shell.click("abus2");
            });
            shell.click("ab1");
        });
        shell.click("a1");

        QCOMPARE(depthAtQuit, 3);
        QVERIFY(hiddenAtOnce);
        QCOMPARE(shell.lesson.runDepth(), 0);
        QCOMPARE(int(shownMinutes.count()), shownAtQuit);
        QCOMPARE(text1->text(), minuteText(1));
        QCOMPARE(shell.window.surface()->drawing(), drawingAtQuit);
    }
};

QTEST_MAIN(ScenarioPixelsTest)
#include "scenario_pixels_test.moc"
