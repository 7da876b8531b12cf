/*
 * Checks how the 1018 x 662 window is scaled and centred on a screen, and on which screens it fits
 * at its own size.
 */
#include "lesson/window/screen_fit.h"

#include <QTest>

#include <cmath>

using namespace lesson;

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    // One uniform scale, the largest that fits, centred on the other axis.
    void fit_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // The smaller of width / 1018 and height / 662 wins. Here 1080 / 662 is about 1.63 and
        // 1920 / 1018 about 1.89, so the height limits and the spare width is halved into a left
        // margin of about 129.6.
        QTest::newRow("1920 x 1080 TV") << 1920.0 << 1080.0 << 1080.0 / 662 << (1920 - 1018 * 1080.0 / 662) / 2 << 0.0;
        QTest::newRow("1024 x 768 projector") << 1024.0 << 768.0 << 1024.0 / 1018 << 0.0 << (768 - 662 * 1024.0 / 1018) / 2;
        QTest::newRow("800 x 600: scaled down") << 800.0 << 600.0 << 800.0 / 1018 << 0.0 << (600 - 662 * 800.0 / 1018) / 2;
        QTest::newRow("the window's own size") << 1018.0 << 662.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("1920 x 1080 at QT_SCALE_FACTOR 2") << 960.0 << 540.0 << 540.0 / 662 << (960 - 1018 * 540.0 / 662) / 2 << 0.0;
    }
    void fit()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, scale);
        QFETCH(double, left);
        QFETCH(double, top);
        const ScreenFit fit = fitToScreen(width, height);
        // The tolerances allow for rounding when the same value is computed in another order.
        QVERIFY(std::abs(fit.scale - scale) < 1e-12);
        QVERIFY(std::abs(fit.left - left) < 1e-9);
        QVERIFY(std::abs(fit.top - top) < 1e-9);
    }

    void opensFittedWhereTheWindowDoesNotFit()
    {
        QVERIFY(fitsOnScreen(1024, 738));
        // An exact match still fits; one pixel less on either axis would not, so both sides have
        // to be checked.
        QVERIFY(fitsOnScreen(1018, 662));
        QVERIFY(!fitsOnScreen(800, 570));
        QVERIFY(!fitsOnScreen(1366, 650)); // a wide screen under a tall panel
        QVERIFY(!fitsOnScreen(960, 510));  // 1920 x 1080 at a scale factor of 2
    }
};

QTEST_APPLESS_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
