// The real lesson behind the real window: clicks on its buttons and check
// boxes, strokes on the panel, quitting; results probed on the rendered window.

#include "shell_fixture.h"
#include "desktop/shell_setup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace lesson;
using namespace lesson::test;

namespace {


bool isChecked(const Shell &shell, const char *box) { return shell.find<QCheckBox>(box)->isChecked(); }

} // namespace

class WindowControlsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void simShowsAndHidesTheMap_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("shown");
        QTest::newRow("A-san at the park") << QPoint(140, 115) << QRgb(0x00FFFF);
        QTest::newRow("B-san at the park") << QPoint(205, 115) << QRgb(0xFFFF00);
        QTest::newRow("bus at the station") << QPoint(276, 545) << QRgb(0xFF8000);
        QTest::newRow("A-san's colour key") << QPoint(150, 648) << QRgb(0x0000FF);
        QTest::newRow("B-san's colour key") << QPoint(215, 648) << QRgb(0x808000);
        QTest::newRow("bus's colour key") << QPoint(270, 648) << QRgb(0x800000);
    }

    // Hidden at start; checking sim shows them at their rest places,
    // unchecking hides them again.
    void simShowsAndHidesTheMap()
    {
        QFETCH(QPoint, at);
        QFETCH(QRgb, shown);
        Shell shell;
        QCOMPARE(hex(shell.grab().pixel(at)), hex(0x008000));
        shell.click("sim");
        QVERIFY(isChecked(shell, "sim"));
        QCOMPARE(hex(shell.grab().pixel(at)), hex(shown));
        shell.click("sim");
        QCOMPARE(hex(shell.grab().pixel(at)), hex(0x008000));
    }

    // A check box's tick is the lesson's: each click is a command, and the
    // box shows what the lesson holds, by mouse or by the keyboard's space.
    void checkBoxesTellTheLesson()
    {
        Shell shell;
        for (int i = 0; i < kCheckCount; ++i) {
            const Check check = Check(i);
            const char *name = LessonLayout::name(check);
            const bool before = shell.lesson.scene()[check].checked;
            shell.click(name);
            QCOMPARE(shell.lesson.scene()[check].checked, !before);
            QCOMPARE(isChecked(shell, name), !before);
            QWidget *box = shell.find(name);
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(shell.lesson.scene()[check].checked, before);
            QCOMPARE(isChecked(shell, name), before);
        }
    }

    void uncheckingSimChecksSen()
    {
        Shell shell;
        shell.click("sen");
        QVERIFY(!isChecked(shell, "sen"));
        shell.click("sim"); // on: sen stays as it was
        QVERIFY(!isChecked(shell, "sen"));
        shell.click("sim"); // off: the graph trace comes on
        QVERIFY(isChecked(shell, "sen"));
    }

    // An automatic A-san run at speed 0 runs inside its click: the trace
    // from (70, 40) to (630, 440) and A-san's figure at the station.
    void automaticRunDrawsItsTrace()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.click("sim");
        shell.click("a1");
        QCOMPARE(shell.find<QLineEdit>("Text1")->text(), QStringLiteral(" 80"));
        QCOMPARE(hex(shell.shown({385, 265})), hex(0x000000)); // minute 45, 1750 m
        QCOMPARE(hex(shell.shown({385, 275})), hex(0xFFFF00));
        // The grid lies in front of the trace where they cross.
        QCOMPARE(hex(shell.shown({350, 240})), hex(0x008000));
        QCOMPARE(hex(shell.grab().pixel(140, 545)), hex(0x00FFFF)); // figure at top 504
        QCOMPARE(hex(shell.grab().pixel(140, 115)), hex(0x008000)); // gone from the park
    }

    // Resets wipe traces and strokes and leave the frame exactly as it was.
    void resetsRestoreTheGraphFrame()
    {
        Shell shell;
        const QImage first = shell.window.panel()->grab().toImage();
        shell.setSpeed("0");
        shell.click("ab1");
        shell.click("Command5");
        shell.stroke({{100, 100}, {200, 150}, {300, 100}});
        QVERIFY(shell.window.panel()->grab().toImage() != first);
        for (int i = 0; i < 3; ++i)
            shell.click("syoki");
        QCOMPARE(shell.window.panel()->grab().toImage(), first);
        QCOMPARE(shell.find<QLineEdit>("Text1")->text(), QStringLiteral("0"));
    }

    void memoPaletteAndStrokes()
    {
        Shell shell;
        const QRect thinLabel(648, 27, 24, 13);
        // Engraved at start: grey ink over a white highlight.
        QVERIFY(countPixels(shell.grab(), thinLabel, greyInk) > 10);
        QVERIFY(countPixels(shell.grab(), thinLabel, whiteInk) > 10);

        // Memo off: strokes leave nothing.
        shell.stroke({{100, 200}, {130, 200}});
        QCOMPARE(hex(shell.shown({115, 200})), hex(0xFFFF00));

        shell.click("Command5");
        for (int i = 0; i < 8; ++i)
            QVERIFY(shell.find(qPrintable(QStringLiteral("Option1(%1)").arg(i)))->isEnabled());
        QVERIFY(countPixels(shell.grab(), thinLabel, whiteInk) > 10);
        QCOMPARE(countPixels(shell.grab(), thinLabel, greyInk), 0);

        // Thin red, 3 pixels wide, passing under the minute 10 line.
        shell.stroke({{100, 300}, {180, 300}});
        QCOMPARE(hex(shell.shown({120, 300})), hex(0xFF0000));
        QCOMPARE(hex(shell.shown({120, 299})), hex(0xFF0000));
        QCOMPARE(hex(shell.shown({120, 301})), hex(0xFF0000));
        QCOMPARE(hex(shell.shown({120, 303})), hex(0xFFFF00));
        QCOMPARE(hex(shell.shown({140, 300})), hex(0x008000));

        // Bold blue with the right button; the group moves the mark.
        shell.click("Option1(6)");
        QVERIFY(shell.find<QRadioButton>("Option1(6)")->isChecked());
        QVERIFY(!shell.find<QRadioButton>("Option1(0)")->isChecked());
        shell.stroke({{100, 380}, {130, 380}}, Qt::RightButton);
        QCOMPARE(hex(shell.shown({115, 380})), hex(0x0000FF));
        QCOMPARE(hex(shell.shown({115, 382})), hex(0x0000FF)); // 6 wide

        // The bold eraser paints the back colour over the red stroke.
        shell.click("Option1(7)");
        shell.stroke({{120, 280}, {120, 320}});
        QCOMPARE(hex(shell.shown({120, 300})), hex(0xFFFF00));
        QCOMPARE(hex(shell.shown({100, 300})), hex(0xFF0000));
    }

    // In memo mode a stroke that begins on a value box draws on the panel,
    // and the box gets no keyboard: H, L and Delete are the lesson's and
    // never type into it. Out of memo mode the box keeps the press, and its
    // figure can be selected, still never typed over.
    void aStrokeBeginsOnAValueBox()
    {
        Shell shell;
        shell.click("Command5");
        // No command brings the box there with the pen on: the window is shown it.
        Scene moved = shell.lesson.scene();
        moved[TextBox::timeValue].at.y = 200;
        shell.view.present(moved, shell.lesson.scene());
        auto *box = shell.find<QLineEdit>("Text2");
        const QString figure = box->text();
        QWindow *window = shell.window.windowHandle();
        const QPoint onBox = kPanelOrigin + QPoint(160 + 20, 200 + 14);
        QTest::mousePress(window, Qt::LeftButton, {}, onBox);
        QCOMPARE(int(shell.lesson.penState().penDown), 1);
        QTest::mouseMove(window, onBox + QPoint(30, 0));
        QTest::mouseMove(window, onBox + QPoint(60, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, onBox + QPoint(60, 0));
        QCOMPARE(int(shell.lesson.penState().penDown), 0);
        QCOMPARE(hex(shell.shown({230, 214})), hex(0xFF0000)); // beyond the box, the stroke's red
        QVERIFY(shell.window.focusWidget() != box);
        box->setFocus(); // even with the keyboard, it is no place to type
        for (const auto &[key, text] : {std::pair{Qt::Key_H, "h"}, {Qt::Key_L, "l"}, {Qt::Key_Delete, ""}})
            shell.pressKey(key, {}, text);
        QCOMPARE(box->text(), figure);
        QVERIFY(!shell.lesson.tracesShown());
        QVERIFY(shell.lesson.lineNamesShown());
        QCOMPARE(hex(shell.shown({230, 214})), hex(0xFFFF00)); // Delete cleared the ink

        shell.click("Command5");
        QTest::mousePress(window, Qt::LeftButton, {}, onBox - QPoint(18, 0));
        QTest::mouseMove(window, onBox + QPoint(18, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, onBox + QPoint(18, 0));
        QCOMPARE(int(shell.lesson.penState().penDown), 0);
        QCOMPARE(shell.window.focusWidget(), box);
        QVERIFY(box->hasSelectedText());
        shell.pressKey(Qt::Key_7, {}, "7");
        QCOMPARE(box->text(), figure);
    }

    // The panel hands the mouse's position on as it came, in panel pixels.
    void strokePointsArePanelPixels()
    {
        Shell shell;
        shell.click("Command5");
        shell.panelMouse(QEvent::MouseButtonPress, {123.5, 45.25}, Qt::MiddleButton,
                         Qt::MiddleButton);
        QCOMPARE(shell.lesson.penState().lastX, 123.5f);
        QCOMPARE(int(shell.lesson.penState().lastY), 45);
    }

    void endQuits()
    {
        Shell shell;
        shell.click("end");
        QVERIFY(shell.lesson.quitting());
        QVERIFY(!shell.window.isVisible());
    }

    void closingTheWindowQuits()
    {
        Shell shell;
        QVERIFY(shell.window.close());
        QVERIFY(shell.lesson.quitting());
        QVERIFY(!shell.window.isVisible());
    }
};

QTEST_MAIN(WindowControlsTest)
#include "window_controls_test.moc"
