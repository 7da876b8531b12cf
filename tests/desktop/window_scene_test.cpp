// The lesson window as it first opens: colours, grid, labels, places,
// stacking and focus, probed on the rendered window.

#include "shell_fixture.h"
#include "lesson/window/layout.h"
#include "desktop/shell_setup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace lesson;
using namespace lesson::test;

// Builds a fresh Shell in each test, once per row where there is a data table, and checks it
// without a click or a key press, so no test depends on what another has done. A position from the
// tables is followed in one of two ways: into the picture from grab(), where colours and ink are
// read pixel by pixel, or into the widget tree, where geometry, stacking and focus order are read
// from Qt. Drawing positions are in panel pixels and gain kPanelOrigin before they are used on the
// picture. The setup in initTestCase has to come before the first Shell.
class WindowSceneTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot once, after QTEST_MAIN has made the application object and before
    // the first test builds a Shell.
    void initTestCase() { ShellSetup::afterApplication(); }

    void windowItself()
    {
        Shell shell;
        QCOMPARE(shell.window.windowTitle(), QString::fromUtf8("３.１次関数 (by Tavrel)"));
        QCOMPARE(shell.window.size(), QSize(1018, 662));
        // The picture has one pixel for each window pixel. The probes in the other tests rely on
        // this, as they use window coordinates directly as image coordinates.
        QCOMPARE(shell.grab().size(), QSize(1018, 662));
    }

    void colours_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        // Rows written with "panel +" count from the inside of the panel's border, the others from
        // the window's top left corner.
        const QPoint panel = kPanelOrigin;
        QTest::newRow("form, bottom left") << QPoint(5, 655) << QRgb(0x008000);
        QTest::newRow("form, between road and panel") << QPoint(310, 300) << QRgb(0x008000);
        QTest::newRow("panel inside") << panel + QPoint(100, 100) << QRgb(0xFFFF00);
        QTest::newRow("panel right of the grid") << panel + QPoint(660, 20) << QRgb(0xFFFF00);
        QTest::newRow("panel bottom left") << panel + QPoint(5, 495) << QRgb(0xFFFF00);
        // The very first inside pixel must already be yellow. With the two shadow rows below, this
        // fixes the left border at exactly two pixels, x 320 and 321.
        QTest::newRow("panel first pixel") << panel << QRgb(0xFFFF00);
        QTest::newRow("panel border, outer shadow") << QPoint(320, 300) << QRgb(0x808080);
        QTest::newRow("panel border, inner shadow") << QPoint(321, 300) << QRgb(0x404040);
        // The last column of the panel: it starts at x 320 and is 681 wide, so it ends at 320 +
        // 681 - 1 = 1000.
        QTest::newRow("panel border, outer light") << QPoint(1000, 300) << QRgb(0xFFFFFF);
        QTest::newRow("time axis") << panel + QPoint(300, 440) << QRgb(0x008000);
        QTest::newRow("minute 10 line") << panel + QPoint(140, 300) << QRgb(0x008000);
        // Minute 80 lies at x 70 + 70 * 8 = 630, so x 645 is green only if the line runs on past
        // the last vertical one.
        QTest::newRow("4000 m line past minute 80") << panel + QPoint(645, 40) << QRgb(0x008000);
        QTest::newRow("road surface") << QPoint(150, 300) << QRgb(0xE0E0E0);
        QTest::newRow("lane divider dash") << QPoint(184, 140) << QRgb(0x000000);
        QTest::newRow("road's park end") << QPoint(200, 128) << QRgb(0xFF0000);
        QTest::newRow("road's station end") << QPoint(200, 528) << QRgb(0xFF0000);
        QTest::newRow("station, lower part") << QPoint(125, 610) << QRgb(0xFFC080);
        QTest::newRow("station, lower border") << QPoint(120, 600) << QRgb(0x804000);
        QTest::newRow("station, upper part") << QPoint(240, 575) << QRgb(0xFFC080);
        QTest::newRow("station, upper border") << QPoint(184, 575) << QRgb(0xC04000);
        QTest::newRow("park") << QPoint(270, 68) << QRgb(0xC0FFC0);
        QTest::newRow("park's wide border") << QPoint(278, 68) << QRgb(0x00C000);
        QTest::newRow("pond") << QPoint(196, 72) << QRgb(0x00FFFF);
        QTest::newRow("pond's white rim") << QPoint(177, 72) << QRgb(0xFFFFFF);
        QTest::newRow("title back") << QPoint(9, 34) << QRgb(0x0000FF);
        QTest::newRow("A-san's name tag") << QPoint(137, 561) << QRgb(0x00FFFF);
        QTest::newRow("B-san's name tag") << QPoint(201, 561) << QRgb(0xFFFF00);
        QTest::newRow("bus's name tag") << QPoint(257, 561) << QRgb(0xFF8000);
        QTest::newRow("automatic frame") << QPoint(100, 200) << QRgb(0xC0C000);
        QTest::newRow("manual frame") << QPoint(100, 500) << QRgb(0x00C0C0);
    }

    void colours()
    {
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        Shell shell;
        const QImage image = shell.grab();
        QCOMPARE(hex(image.pixel(at)), hex(colour));
    }

    void gridLines_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("at");   // a point on the line, panel pixels
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("width");
        for (int k = 0; k <= 4; ++k) {
            // Cross the horizontal lines between the axis and the minute 10 line.
            QTest::addRow("grid line %d at %d m", k + 1, 1000 * k)
                << k + 1 << QPoint(105, 440 - 100 * k) << true << (k == 0 ? 3 : 2);
        }
        // Ten minutes are 70 pixels, starting from x 70: minute 30 (k = 3) is at 70 + 210 = 280.
        // Height 190 lies midway between the 3000 m line at 140 and the 2000 m line at 240, so no
        // horizontal line touches the probe.
        for (int k = 0; k <= 8; ++k) {
            QTest::addRow("grid line %d at minute %d", k + 6, 10 * k)
                << k + 6 << QPoint(70 + 70 * k, 190) << false << (k == 0 ? 3 : 2);
        }
    }

    // Colour #008000, the axes 3 pixels wide and the other lines 2, each
    // across its own place (at most a pixel off for the even widths).
    void gridLines()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, horizontal);
        QFETCH(int, width);
        Shell shell;
        const QImage image = shell.grab();
        const QPoint onWindow = kPanelOrigin + at;
        // One step at right angles to the line: down for a horizontal line, right for a vertical
        // one. The same vector serves for measuring the width and for finding the background on
        // both sides.
        const QPoint across = horizontal ? QPoint(0, 1) : QPoint(1, 0);
        QPoint hit = onWindow;
        // pixel() returns the alpha value in its top byte, so it is masked off before the colour
        // is compared.
        if ((image.pixel(hit) & 0xFFFFFF) != 0x008000)
            hit = onWindow - across; // an even width may lie just before
        QCOMPARE(hex(image.pixel(hit)), hex(0x008000));
        // Measuring the whole run catches a line that is too thick as well as one that is too
        // thin, which a single green pixel could not show.
        QCOMPARE(runLength(image, hit, across, 0x008000), width);
        // Yellow on both sides.
        QCOMPARE(hex(image.pixel(onWindow + across * 3)), hex(0xFFFF00));
        // Three pixels clear even the widest case. An axis of width 3 centred on 440 covers 439 to
        // 441, so 437 and 443 must be yellow; a line of width 2 that lies one pixel early, on 438
        // and 439, still passes.
        QCOMPARE(hex(image.pixel(onWindow - across * 3)), hex(0xFFFF00));
    }

    void gridEnds()
    {
        Shell shell;
        const QImage image = shell.grab();
        // The vertical lines stop 30 pixels above the 4000 m line, the
        // horizontal ones 20 pixels right of the minute 80 line.
        QCOMPARE(hex(image.pixel(kPanelOrigin + QPoint(350, 12))), hex(0x008000));
        // The probes use the minute 40 line (x 70 + 70 * 4 = 350) and the 1000 m line (y 440 - 100
        // = 340). The first ends near y 40 - 30 = 10, so 12 is still green and 6 is yellow; the
        // second ends near x 630 + 20 = 650, between 648 and 655.
        QCOMPARE(hex(image.pixel(kPanelOrigin + QPoint(350, 6))), hex(0xFFFF00));
        QCOMPARE(hex(image.pixel(kPanelOrigin + QPoint(648, 340))), hex(0x008000));
        QCOMPARE(hex(image.pixel(kPanelOrigin + QPoint(655, 340))), hex(0xFFFF00));
    }

    void textIsPrinted_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("dark"); // black ink, else white
        // A lower bound on the ink pixels, not an exact count: an area with more ink passes too.
        QTest::addColumn<int>("minimum");
        const QPoint panel = kPanelOrigin;
        QTest::newRow("time labels") << QRect(panel + QPoint(50, 445), QSize(630, 31)) << true << 400;
        // The area ends at x 67, just short of the distance axis, which is 3 pixels wide around x
        // 70. Grid green would count as dark ink in textIsPrinted, so an area that reached the
        // axis could pass without any label.
        QTest::newRow("4000") << QRect(panel + QPoint(0, 25), QSize(68, 28)) << true << 100;
        QTest::newRow("3000") << QRect(panel + QPoint(0, 125), QSize(68, 28)) << true << 100;
        QTest::newRow("2000") << QRect(panel + QPoint(0, 225), QSize(68, 28)) << true << 100;
        QTest::newRow("1000") << QRect(panel + QPoint(0, 325), QSize(68, 28)) << true << 80;
        QTest::newRow("(m)") << QRect(panel + QPoint(35, 5), QSize(30, 21)) << true << 30;
        QTest::newRow("(分)") << QRect(panel + QPoint(640, 480), QSize(36, 21)) << true << 30;
        QTest::newRow("Ａ of A-san's tag") << QRect(136, 560, 33, 27) << true << 40;
        QTest::newRow("駅") << QRect(176, 600, 19, 19) << true << 30; // dark brown
        QTest::newRow("title") << QRect(8, 8, 181, 27) << false << 200;
        QTest::newRow("header") << QRect(336, 56, 319, 27) << false << 300;
        QTest::newRow("グラフ") << QRect(352, 608, 74, 19) << false << 40;
    }

    void textIsPrinted()
    {
        QFETCH(QRect, area);
        QFETCH(bool, dark);
        QFETCH(int, minimum);
        Shell shell;
        const QImage image = shell.grab();
        // Dark means a qGray below 90, which takes in dark brown and the softened edges of glyphs
        // as well as black. The grid's 0x008000 falls under it too, with 128 * 16 / 32 = 64, while
        // the panel's yellow is far above. White ink needs all three channels over 200, so neither
        // the blue title back nor the green form counts.
        const int ink = countPixels(image, area, [dark](QRgb p) {
            return dark ? qGray(p) < 90 : (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200);
        });
        QVERIFY2(ink >= minimum, qPrintable(QStringLiteral("%1 ink pixels").arg(ink)));
    }

    // Printed text is glyphs only: the time labels leave the yellow between them.
    void printedTextLeavesTheBackground()
    {
        Shell shell;
        const QImage image = shell.grab();
        const QRect gap(kPanelOrigin + QPoint(100, 450), QSize(8, 20)); // between 0 and 10
        // Not one pixel may differ from pure yellow, so a label that painted its own background,
        // even in a slightly different shade, would fail here.
        QCOMPARE(countPixels(image, gap, [](QRgb p) { return (p & 0xFFFFFF) != 0xFFFF00; }), 0);
    }

    void places_data()
    {
        QTest::addColumn<QString>("name");
        // The nearest named ancestor; an empty string stands for the window itself. a1 and b1 both
        // appear at the automatic frame, but only b1 is its child.
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("onWindow");
        QTest::newRow("a1 over the frame") << "a1" << "" << QRect(16, 128, 65, 33);
        QTest::newRow("b1 in the automatic frame") << "b1" << "Frame1" << QRect(16, 168, 65, 33);
        QTest::newRow("abus1 in the automatic frame") << "abus1" << "Frame1" << QRect(16, 296, 81, 41);
        QTest::newRow("bus2 in the manual frame") << "bus2" << "Frame2" << QRect(16, 472, 65, 33);
        QTest::newRow("abus2 in the manual frame") << "abus2" << "Frame2" << QRect(16, 560, 81, 41);
        QTest::newRow("次") << "tugihe" << "" << QRect(40, 608, 57, 33);
        QTest::newRow("the panel") << "gamen" << "" << QRect(320, 88, 681, 505);
        QTest::newRow("the minute box") << "Text1" << "" << QRect(664, 48, 73, 33);
        // The panel ends at y 88 + 505 = 593, and this box starts at 90 + 512 = 602. As a child of
        // the panel it is clipped to it, so it exists and holds its value but is not seen.
        QTest::newRow("the time value parked below the panel's inside")
            << "Text2" << "gamen" << QRect(322 + 160, 90 + 512, 41, 28);
        QTest::newRow("the second distance box") << "Text4" << "gamen" << QRect(322 + 280, 90 + 512, 65, 28);
        QTest::newRow("the speed box") << "Combo1" << "" << QRect(944, 632, 49, 21);
        QTest::newRow("the trace box") << "sen" << "" << QRect(440, 608, 17, 17);
        QTest::newRow("pen button 7") << "Option1(7)" << "" << QRect(848, 8, 81, 17);
        QTest::newRow("pen button 0") << "Option1(0)" << "" << QRect(680, 24, 57, 17);
        QTest::newRow("end") << "end" << "" << QRect(928, 8, 73, 33);
    }

    void places()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, onWindow);
        Shell shell;
        QWidget *widget = shell.window.findChild<QWidget *>(name);
        // QVERIFY leaves the function on failure, so a misspelt name is reported here instead of
        // being followed as a null pointer below.
        QVERIFY(widget);
        // mapTo turns the position into window coordinates, so one table can hold direct children
        // of the window and widgets inside a frame or the panel.
        QCOMPARE(QRect(widget->mapTo(&shell.window, QPoint(0, 0)), widget->size()), onWindow);
        QWidget *owner = widget->parentWidget();
        // Unnamed widgets in between are passed over, so a helper container without an object name
        // does not change the result. The climb ends at the window at the latest, since the widget
        // was found below it.
        while (owner != &shell.window && owner->objectName().isEmpty())
            owner = owner->parentWidget();
        QCOMPARE(owner == &shell.window ? QString() : owner->objectName(), container);
    }

    void stacking_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("front");
        // The places test shows that a1 lies over the frame's area but not which of the two is in
        // front; these points settle that.
        QTest::newRow("a1 in front of the automatic frame") << QPoint(20, 140) << "a1";
        QTest::newRow("ab1 in front of the automatic frame") << QPoint(20, 260) << "ab1";
        QTest::newRow("a2 in front of the manual frame") << QPoint(20, 400) << "a2";
        QTest::newRow("次 in front of the manual frame") << QPoint(60, 620) << "tugihe";
        QTest::newRow("frame's own child") << QPoint(20, 180) << "b1";
        QTest::newRow("panel") << QPoint(500, 300) << "gamen";
        QTest::newRow("the minute box") << QPoint(700, 60) << "Text1";
    }

    void stacking()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, front);
        Shell shell;
        // childAt gives the innermost visible child at the point, which may be an unnamed inner
        // part of a control. The loop climbs from there to the first widget with a name; if there
        // is none, hit becomes null and QVERIFY fails.
        QWidget *hit = shell.window.childAt(at);
        while (hit && hit->objectName().isEmpty())
            hit = hit->parentWidget();
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), front);
    }

    void controlsStartAsLaidOut()
    {
        Shell shell;
        auto *combo = shell.find<QComboBox>("Combo1");
        QVERIFY(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, QStringList({"10", "50", "100", "150", "200", "250"}));
        QCOMPARE(combo->currentText(), QStringLiteral("100"));

        QVERIFY(shell.find<QCheckBox>("sen")->isChecked());
        for (const char *unchecked : {"sim", "iti", "atai2", "jikan", "atai"})
            QVERIFY2(!shell.find<QCheckBox>(unchecked)->isChecked(), unchecked);
        for (const char *box : {"sen", "sim", "iti", "atai2", "jikan", "atai"})
            QVERIFY2(shell.find<QCheckBox>(box)->text().isEmpty(), box);

        QCOMPARE(shell.find<QLineEdit>("Text1")->text(), QStringLiteral("0"));
        QCOMPARE(shell.find<QLineEdit>("Text2")->text(), QStringLiteral("80"));
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        QCOMPARE(shell.find<QLineEdit>("Text3")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);

        QButtonGroup *pens = shell.window.penButtons();
        QVERIFY(pens->exclusive());
        QCOMPARE(pens->buttons().size(), 8);
        for (int i = 0; i < 8; ++i) {
            auto *pen = shell.find<QRadioButton>(qPrintable(QStringLiteral("Option1(%1)").arg(i)));
            QVERIFY(pen);
            // The group id must equal the number in the object name, since checkedId() is how a
            // caller learns which pen is chosen.
            QCOMPARE(pens->id(pen), i);
            // Pen 0 is already checked although the whole group is disabled at this point.
            QCOMPARE(pen->isChecked(), i == 0);
            QVERIFY2(!pen->isEnabled(), "the reset disables the pen buttons");
        }
        // 「次」 can be pressed only while a run waits for it, and window_keys_test.cpp reads its
        // enabled state as part of the sign of such a wait.
        QVERIFY(!shell.find("tugihe")->isEnabled());
    }

    void focus()
    {
        Shell shell;
        QCOMPARE(shell.window.focusWidget(), shell.find("gamen"));

        QStringList expected;
        for (const char *name : LessonLayout::focusOrder())
            expected << QString::fromUtf8(name);
        QStringList chain;
        QWidget *start = shell.find("gamen");
        QWidget *widget = start;
        // The focus chain is a ring that also holds unnamed widgets and inner parts of controls,
        // so only names from the expected list are kept, each at its first appearance. The walk
        // begins at the panel and stops on coming back to it, so the list must match from that
        // starting point; the same order begun elsewhere would fail.
        do {
            if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName()))
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != start);
        QCOMPARE(chain, expected);
    }

    // Resizing moves and scales nothing; a smaller window cuts the scene off.
    void resizingMovesNothing()
    {
        Shell shell;
        const QImage before = shell.grab();
        shell.window.resize(1300, 900);
        QCoreApplication::processEvents();
        QCOMPARE(shell.find("gamen")->geometry(), QRect(320, 88, 681, 505));
        const QImage larger = shell.grab();
        // The top left 1018 by 662 pixels of the larger picture must equal the old picture
        // exactly, so even a shift of one pixel fails.
        QCOMPARE(larger.copy(QRect(QPoint(0, 0), before.size())), before);
        // This point lies outside the first size in both directions, so the form's green has to
        // fill the new area.
        QCOMPARE(hex(larger.pixel(1200, 800)), hex(0x008000));
        shell.window.resize(600, 400);
        QCoreApplication::processEvents();
        // The button keeps its place at x 928 although the window is now only 600 wide. The size
        // check after it shows that no minimum size holds the window open.
        QCOMPARE(shell.find("end")->geometry(), QRect(928, 8, 73, 33));
        QCOMPARE(shell.grab().size(), QSize(600, 400));
    }
};

// Makes the application object and runs the private slots. The .moc include has to follow because
// a class with Q_OBJECT in a .cpp file gets its meta-object code compiled in that way.
QTEST_MAIN(WindowSceneTest)
#include "window_scene_test.moc"
