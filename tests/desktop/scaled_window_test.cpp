// The window on a projector's scale (QT_SCALE_FACTOR set by the test's
// environment, 2 or 1.5): everything scales uniformly, and lines, text and
// the panel's persistent drawing stand on the screen's own pixels.

#include "shell_fixture.h"
#include "lesson/window/layout.h"
#include "desktop/qt_convert.h"
#include "desktop/shell_setup.h"

#include <algorithm>
#include <cmath>

using namespace lesson;
using namespace lesson::test;

namespace {

constexpr QRgb kGrid = 0x008000;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kBlack = 0x000000;

qreal scaleFactor() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

// A window pixel's place on the screen's pixels.
QPoint device(QPointF windowPixel)
{
    const qreal r = scaleFactor();
    return QPoint(int(std::floor(windowPixel.x() * r)), int(std::floor(windowPixel.y() * r)));
}

// Length of the run of `colour` through `from`, stepping by `step` both ways;
// its end pixels come back in `first` and `last`.
int runLength(const QImage &image, QPoint from, QPoint step, QRgb colour, QPoint &first, QPoint &last)
{
    auto same = [&](QPoint p) { return image.rect().contains(p) && rgb(image, p) == colour; };
    if (!same(from))
        return 0;
    first = last = from;
    while (same(last + step))
        last += step;
    while (same(first - step))
        first -= step;
    return int((QPointF(last - first).manhattanLength())) + 1;
}

// Pixels of `area` that are none of `allowed`.
int strayPixels(const QImage &image, QRect area, std::initializer_list<QRgb> allowed)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::find(allowed.begin(), allowed.end(), rgb(image, {x, y})) == allowed.end())
                ++count;
    return count;
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ShellSetup::afterApplication();
        QVERIFY2(scaleFactor() > 1, "run with QT_SCALE_FACTOR set, e.g. 2");
    }

    // The whole window scales uniformly: the grab has the screen's pixels,
    // and so has the panel's persistent drawing.
    void grabAndDrawingAreAtTheScreensPixels()
    {
        Shell shell;
        const qreal r = scaleFactor();
        QCOMPARE(shell.window.devicePixelRatioF(), r);
        const QImage image = shell.grab();
        QCOMPARE(image.size(), QSize(qRound(1018 * r), qRound(662 * r)));
        QCOMPARE(image.devicePixelRatio(), r);
        const QImage &drawing = shell.window.surface()->drawing();
        QCOMPARE(drawing.devicePixelRatio(), r);
        QCOMPARE(drawing.size(), (QSizeF(677, 501) * r).toSize());
    }

    void gridLines_data()
    {
        QTest::addColumn<QPoint>("at");   // a point on the line, panel pixels
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("width");
        for (int k = 0; k <= 4; ++k)
            QTest::addRow("%d m", 1000 * k) << QPoint(105, 440 - 100 * k) << true << (k == 0 ? 3 : 2);
        for (int k = 0; k <= 8; ++k)
            QTest::addRow("minute %d", 10 * k) << QPoint(70 + 70 * k, 190) << false << (k == 0 ? 3 : 2);
    }

    // Each grid line lies where it belongs on the scaled screen, its width
    // scaled, in pure #008000 with pure yellow at both edges: no smoothing.
    void gridLines()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, horizontal);
        QFETCH(int, width);
        Shell shell;
        const qreal r = scaleFactor();
        const QImage image = shell.grab();
        const QPointF place = QPointF(kPanelOrigin + at);
        const QPoint across = horizontal ? QPoint(0, 1) : QPoint(1, 0);
        QPoint hit = device(place);
        if (rgb(image, hit) != kGrid)
            hit -= across;
        QPoint first, last;
        const int length = runLength(image, hit, across, kGrid, first, last);
        if (r == std::floor(r))
            QCOMPARE(length, int(width * r));
        else
            QVERIFY2(std::abs(length - width * r) <= 0.5,
                     qPrintable(QStringLiteral("%1 device pixels wide").arg(length)));
        QCOMPARE(hex(image.pixel(first - across)), hex(kYellow));
        QCOMPARE(hex(image.pixel(last + across)), hex(kYellow));
        // Centred on the line's place, within half a device pixel.
        const QPointF middle = QPointF(first + last) / 2.0 + QPointF(0.5, 0.5);
        const qreal offset = horizontal ? middle.y() - place.y() * r : middle.x() - place.x() * r;
        QVERIFY2(std::abs(offset) <= 0.5, qPrintable(QString::number(offset)));
    }

    // The panel's sunken border: two rings of one window pixel each, every
    // device pixel of them in the ring's colour, none left unpainted.
    void panelBorderRingsAreSolid()
    {
        Shell shell;
        const qreal r = scaleFactor();
        const QImage image = shell.grab();
        const QRect outer = qt::rect(LessonLayout::kPanelRect); // 320, 88, 681 × 505
        struct Side {
            const char *name;
            QLine ring; // window pixels
            QRgb colour;
        };
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        const Side sides[] = {
            {"top, outer", {outer.topLeft(), outer.topRight() - QPoint(1, 0)}, 0x808080},
            {"top, inner", {inner.topLeft(), inner.topRight() - QPoint(1, 0)}, 0x404040},
            {"left, outer", {outer.topLeft(), outer.bottomLeft() - QPoint(0, 1)}, 0x808080},
            {"left, inner", {inner.topLeft(), inner.bottomLeft() - QPoint(0, 1)}, 0x404040},
            {"bottom, outer", {outer.bottomLeft(), outer.bottomRight()}, 0xFFFFFF},
            {"bottom, inner", {inner.bottomLeft() + QPoint(1, 0), inner.bottomRight()}, 0xD4D0C8},
            {"right, outer", {outer.topRight(), outer.bottomRight()}, 0xFFFFFF},
            {"right, inner", {inner.topRight() + QPoint(0, 1), inner.bottomRight()}, 0xD4D0C8},
        };
        QStringList wrong;
        for (const Side &side : sides) {
            // The middle of the side, and every device pixel wholly inside
            // that window pixel.
            const QPoint at = (side.ring.p1() + side.ring.p2()) / 2;
            for (int y = int(std::ceil(at.y() * r)); y < int(std::floor((at.y() + 1) * r)); ++y)
                for (int x = int(std::ceil(at.x() * r)); x < int(std::floor((at.x() + 1) * r)); ++x)
                    if (rgb(image, {x, y}) != side.colour)
                        wrong << QStringLiteral("%1 at (%2, %3): %4").arg(QLatin1String(side.name))
                                     .arg(x).arg(y).arg(hex(image.pixel(x, y)));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A-san's trace, drawn at the scaled pen width, is black on yellow with
    // no grey at its edges, and as fine as the screen's pixels.
    void traceIsCrisp()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.click("a1");
        const qreal r = scaleFactor();
        const QImage image = shell.grab();
        // Between the lines of minutes 40 and 50, above the 2000 m line.
        const QRect area(device(QPointF(kPanelOrigin + QPoint(360, 250))),
                         device(QPointF(kPanelOrigin + QPoint(410, 290))));
        QCOMPARE(strayPixels(image, area, {kBlack, kYellow}), 0);
        // The 3-pixel pen is 3 r device pixels wide across the line.
        const QPoint onTrace = device(QPointF(kPanelOrigin) + QPointF(385.5, 265.5));
        QPoint first, last;
        const int vertical = runLength(image, onTrace, {0, 1}, kBlack, first, last);
        const qreal expected = 3 * r * std::hypot(560.0, 400.0) / 560.0;
        QVERIFY2(std::abs(vertical - expected) <= 1.5,
                 qPrintable(QStringLiteral("%1 device pixels").arg(vertical)));
        if (r == 2)
            QVERIFY(unevenBlocks(image, area) > 0);
    }

    void textAtTheScreensPixels_data()
    {
        QTest::addColumn<QRect>("area"); // window pixels
        QTest::newRow("axis label 4000, in the drawing") << QRect(kPanelOrigin + QPoint(0, 25), QSize(68, 28));
        QTest::newRow("title, painted by the window") << QRect(8, 8, 180, 27);
        QTest::newRow("scenario button's caption") << QRect(20, 136, 56, 18);
    }

    // Text is rendered at the screen's pixels, not at the window's and then
    // enlarged.
    void textAtTheScreensPixels()
    {
        QFETCH(QRect, area);
        if (scaleFactor() != 2)
            QSKIP("needs a whole factor");
        Shell shell;
        const QImage image = shell.grab();
        const QRect onScreen(device(area.topLeft()), device(area.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
        QVERIFY(unevenBlocks(image, onScreen) > 20);
    }
};

QTEST_MAIN(ScaledWindowTest)
#include "scaled_window_test.moc"
