// The meetings revealed with M on the window, by its pixels: each ring on
// the crossing it marks, the crossing itself left in view, each readout a
// label the window tells; and each line's 式 on L's second press.

#include "shell_fixture.h"
#include "desktop/shell_setup.h"
#include "lesson/scenario/meeting_reveal.h"

#include <QLabel>

#include <cmath>

using namespace lesson;
using namespace lesson::test;

namespace {

bool markInk(QRgb p) { return (p & 0xFFFFFF) == (MeetingLook::kMark.hex() & 0xFFFFFF); }

// The ring's pixels round a crossing at a panel point, and the crossing's
// own pixels inside it.
int ringPixels(const QImage &picture, QPointF centre)
{
    const int r = int(MeetingLook::kMarkRadius) + MeetingLook::kMarkWidth;
    const QRect around(kPanelOrigin + centre.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    return countPixels(picture, around, markInk);
}
int inkInside(const QImage &picture, QPointF centre, const std::function<bool(QRgb)> &ink)
{
    // The square inside the ring's inner edge.
    const int r = int((MeetingLook::kMarkRadius - float(MeetingLook::kMarkWidth)) / std::sqrt(2.0f));
    const QRect inside(kPanelOrigin + centre.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    return countPixels(picture, inside, ink);
}

// Ａさん and the bus meet at minutes 16, 40 and 64, at 3200, 2000 and 800 m.
const QPointF kCrossings[] = {{70 + 7 * 16, 440 - 320}, {70 + 7 * 40, 440 - 200}, {70 + 7 * 64, 440 - 80}};
const char *const kReadouts[] = {"Ａさんとバス　1回目\n16分　3200 m", "Ａさんとバス　2回目\n40分　2000 m",
                                 "Ａさんとバス　3回目\n64分　800 m"};

} // namespace

class MeetingPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void ringsOnTheCrossingsAndReadoutsAsLabels()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.click("abus1");
        const QRect panel(kPanelOrigin, QSize(graph::kPanelWidth, graph::kPanelHeight));
        QCOMPARE(countPixels(shell.grab(), panel, markInk), 0);
        for (int n = 0; n < 3; ++n) {
            shell.pressKey(Qt::Key_M, {}, QStringLiteral("m"));
            const QImage picture = shell.grab();
            if (qEnvironmentVariableIsSet("MEETING_PICTURE"))
                picture.save(qEnvironmentVariable("MEETING_PICTURE") + QString::number(n) + ".png");
            for (int k = 0; k < 3; ++k) {
                const QPointF crossing = kCrossings[k];
                if (k <= n) {
                    QVERIFY2(ringPixels(picture, crossing) > 80, qPrintable(QString::number(k)));
                    // Inside the ring the crossing shows, the trace's black ink.
                    QCOMPARE(inkInside(picture, crossing, markInk), 0);
                    QVERIFY(inkInside(picture, crossing, blackInk) > 20);
                } else {
                    QCOMPARE(ringPixels(picture, crossing), 0);
                }
            }
            const auto *readout = shell.find<QLabel>(qPrintable(QStringLiteral("meetingReadout(%1)").arg(n)));
            QVERIFY(readout && readout->isVisible());
            QCOMPARE(readout->text(), QString::fromUtf8(kReadouts[n]));
            const QRect box = readout->geometry();
            QVERIFY(QRect(QPoint(0, 0), QSize(graph::kPanelWidth, graph::kPanelHeight)).contains(box));
            for (int k = 0; k <= n; ++k) {
                const int r = int(MeetingLook::kMarkRadius) + MeetingLook::kMarkWidth;
                QVERIFY(!box.intersects(QRect(kCrossings[k].toPoint() - QPoint(r, r), QSize(2 * r, 2 * r))));
            }
            // Dark figures on the readout's white, as large as the value boxes'.
            const QRect shown = box.translated(kPanelOrigin);
            QVERIFY(countPixels(picture, shown, blackInk) > 100);
            QVERIFY(countPixels(picture, shown, whiteInk) > box.width() * box.height() / 2);
            QVERIFY(readout->font().pixelSize() >= shell.find("Text3")->font().pixelSize());
        }
        // With all shown, M hides them.
        shell.pressKey(Qt::Key_M, {}, QStringLiteral("m"));
        QCOMPARE(countPixels(shell.grab(), panel, markInk), 0);
        QVERIFY(!shell.find<QLabel>("meetingReadout(0)")->isVisible());
    }

    void equationsOnTheSecondPressOfL()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.click("abus1");
        shell.pressKey(Qt::Key_L, {}, QStringLiteral("l"));
        QVERIFY(!shell.find<QLabel>("headEquation(1)")->isVisible());
        shell.pressKey(Qt::Key_L, {}, QStringLiteral("l"));
        const auto *asan = shell.find<QLabel>("headEquation(1)");
        QVERIFY(asan->isVisible());
        QCOMPARE(asan->text(), QStringLiteral("y = −50x + 4000（0 ≦ x ≦ 80）"));
        const QImage picture = shell.grab();
        QVERIFY(countPixels(picture, asan->geometry().translated(kPanelOrigin), blackInk) > 50);
        shell.pressKey(Qt::Key_L, {}, QStringLiteral("l"));
        QVERIFY(!asan->isVisible());
    }
};

QTEST_MAIN(MeetingPixelsTest)
#include "meeting_pixels_test.moc"
