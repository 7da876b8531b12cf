// The controls as a teacher sees and uses them: coloured buttons in exactly
// their colours, the classic borders, engraved disabled captions, clicks
// anywhere on a check box or an option, the time labels under their lines.

#include "shell_fixture.h"
#include "lesson/base/graph_scale.h"
#include "lesson/window/layout.h"
#include "lesson/memo/memo_pen.h"
#include "desktop/bevel.h"
#include "desktop/coloured_button.h"
#include "desktop/qt_convert.h"
#include "desktop/shell_setup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace lesson;
using namespace lesson::test;

namespace {

// Points on a button's face, just inside its two-pixel border and in its
// middle band, clear of the caption and of the focus mark.
QList<QPoint> facePoints(QSize size)
{
    const int right = size.width() - 3;
    const int bottom = size.height() - 3;
    const int middle = size.height() / 2;
    return {{2, 2}, {right, 2}, {2, bottom}, {right, bottom}, {3, middle}, {right, middle},
            {size.width() / 2, 2}, {size.width() / 2, bottom}};
}

// The button as the window shows it.
QImage onWindow(Shell &shell, QWidget *control)
{
    return shell.grab().copy(QRect(control->mapTo(&shell.window, QPoint()), control->size()));
}

// Columns of the panel's drawing in `rows` that hold black ink.
QList<int> inkColumns(const QImage &panel, int left, int right, int top, int bottom)
{
    QList<int> columns;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (qGray(panel.pixel(x, y)) < 128) {
                columns << x;
                break;
            }
    return columns;
}

// The core of an engraved caption's grey ink on a coloured face.
bool neutralGrey(QRgb p)
{
    return qAbs(qRed(p) - qGreen(p)) < 12 && qAbs(qGreen(p) - qBlue(p)) < 12
           && qGray(p) > 0x60 && qGray(p) < 0xA0;
}

} // namespace

class ControlLookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void colouredButtonFaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("face");
        for (const ControlEntry &entry : LessonLayout::controls()) {
            if (entry.kind == ControlKind::colouredButton)
                QTest::newRow(entry.name) << QString::fromUtf8(entry.name)
                                          << qt::colour(entry.back).rgb();
        }
    }

    // Every face pixel is the layout's colour, not a gradient near it.
    void colouredButtonFaces()
    {
        QFETCH(QString, name);
        QFETCH(QRgb, face);
        Shell shell;
        QWidget *button = shell.find(qPrintable(name));
        button->setEnabled(true); // "次" starts disabled
        const QImage image = onWindow(shell, button);
        for (const QPoint &at : facePoints(button->size()))
            QVERIFY2(rgb(image, at) == (face & 0xFFFFFF),
                     qPrintable(QStringLiteral("%1 at (%2, %3)")
                                    .arg(hex(rgb(image, at))).arg(at.x()).arg(at.y())));
    }

    // Raised at rest, sunken while held down, the panel's rings either way.
    void colouredButtonBorder()
    {
        Shell shell;
        auto *button = shell.find<QPushButton>("a1");
        const QPoint last(button->width() - 1, button->height() - 1);
        QImage image = onWindow(shell, button);
        QCOMPARE(hex(rgb(image, {0, 10})), hex(0xFFFFFF));
        QCOMPARE(hex(rgb(image, last)), hex(0x404040));
        QCOMPARE(hex(rgb(image, last - QPoint(1, 1))), hex(0x808080));
        button->setDown(true);
        image = onWindow(shell, button);
        QCOMPARE(hex(rgb(image, {0, 10})), hex(0x808080));
        QCOMPARE(hex(rgb(image, {1, 10})), hex(0x404040));
        QCOMPARE(hex(rgb(image, last)), hex(0xFFFFFF));
        button->setDown(false);
    }

    // The focus mark is dotted ink on the face, and the face stays whole.
    void focusMarkStaysInsideTheFace()
    {
        Shell shell;
        auto *button = shell.find<QPushButton>("a2");
        const QImage before = onWindow(shell, button);
        // Focus goes to the active window only: on an X server with no
        // window manager nothing activates it but the program.
        shell.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell.window));
        button->setFocus();
        QVERIFY(button->hasFocus());
        const QImage focused = onWindow(shell, button);
        const int markRow = 4;
        int dots = 0;
        for (int x = 4; x < button->width() - 4; ++x)
            dots += rgb(focused, {x, markRow}) == 0x000000 ? 1 : 0;
        QVERIFY2(dots > button->width() / 3, qPrintable(QString::number(dots)));
        for (const QPoint &at : facePoints(button->size()))
            QCOMPARE(hex(rgb(focused, at)), hex(0x00FFFF));
        QCOMPARE(focused.copy(0, 0, button->width(), 2), before.copy(0, 0, button->width(), 2));
    }

    // Disabled, "次" shows a muted face and an engraved caption; enabled,
    // its own colour and black text.
    void disabledNextLooksDisabled()
    {
        Shell shell;
        auto *next = shell.find<QPushButton>("tugihe");
        QVERIFY(!next->isEnabled());
        const QColor designed(0xFFC080);
        const QColor muted = ColouredButton::mutedFace(designed);
        QVERIFY(muted.hsvSaturation() < designed.hsvSaturation() / 2);
        const QRect caption = Bevel::inside(next->rect());
        QImage image = onWindow(shell, next);
        for (const QPoint &at : facePoints(next->size()))
            QCOMPARE(hex(rgb(image, at)), hex(muted.rgb()));
        QVERIFY(countPixels(image, caption, neutralGrey) > 5);
        QVERIFY(countPixels(image, caption, whiteInk) > 5);
        QCOMPARE(countPixels(image, caption, blackInk), 0);

        shell.setSpeed("0");
        next->setEnabled(true);
        image = onWindow(shell, next);
        QCOMPARE(hex(rgb(image, {3, 3})), hex(designed.rgb()));
        QVERIFY(countPixels(image, caption, blackInk) > 5);
        QCOMPARE(countPixels(image, caption, whiteInk), 0);
    }

    void textBoxBorders_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Text1", "Text2", "Text3", "Text4"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    // The panel's two-pixel sunken border, square at the corners.
    void textBoxBorders()
    {
        QFETCH(QString, name);
        Shell shell;
        QWidget *box = shell.find(qPrintable(name));
        const QImage image = box->grab().toImage();
        const int w = box->width();
        const int h = box->height();
        const int mid = h / 2;
        QCOMPARE(hex(rgb(image, {0, mid})), hex(0x808080));
        QCOMPARE(hex(rgb(image, {1, mid})), hex(0x404040));
        QCOMPARE(hex(rgb(image, {w - 1, mid})), hex(0xFFFFFF));
        QCOMPARE(hex(rgb(image, {w - 2, mid})), hex(0xD4D0C8));
        QCOMPARE(hex(rgb(image, {4, 0})), hex(0x808080));
        QCOMPARE(hex(rgb(image, {4, h - 1})), hex(0xFFFFFF));
        QCOMPARE(hex(rgb(image, {0, 0})), hex(0x808080)); // no rounded corner
        QCOMPARE(hex(rgb(image, {w - 1, h - 1})), hex(0xFFFFFF));
        QCOMPARE(hex(rgb(image, {2, 2})), hex(0xFFFFFF)); // the white inside
    }

    // Before "メモ" the pen captions are engraved like the row labels;
    // after it, plain white.
    void disabledOptionCaptionsAreEngraved()
    {
        Shell shell;
        auto *option = shell.find<QRadioButton>("Option1(3)");
        const QRect caption(20, 0, option->width() - 20, option->height());
        QImage image = onWindow(shell, option);
        QVERIFY(countPixels(image, caption, greyInk) > 10);
        QVERIFY(countPixels(image, caption, whiteInk) > 10);
        shell.click("Command5");
        image = onWindow(shell, option);
        QVERIFY(countPixels(image, caption, whiteInk) > 10);
        QCOMPARE(countPixels(image, caption, greyInk), 0);
    }

    void clicksAnywhereInTheRectangle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("corner"); // far corner, else the caption's middle
        QTest::newRow("the trace box, far corner") << "sen" << true;
        QTest::newRow("the position box, far corner") << "iti" << true;
        QTest::newRow("the time value box, far corner") << "atai" << true;
        QTest::newRow("pen button 3, caption") << "Option1(3)" << false;
        QTest::newRow("pen button 6, caption") << "Option1(6)" << false;
        QTest::newRow("pen button 5, far corner") << "Option1(5)" << true;
    }

    // Not only the 14 × 14 indicator: the whole rectangle answers.
    void clicksAnywhereInTheRectangle()
    {
        QFETCH(QString, name);
        QFETCH(bool, corner);
        Shell shell;
        shell.click("Command5"); // the pens answer once memo is on
        auto *button = shell.find<QAbstractButton>(qPrintable(name));
        const bool before = button->isChecked();
        const QPoint at = corner ? QPoint(button->width() - 1, button->height() - 1)
                                 : QPoint(button->width() - 12, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QCOMPARE(button->isChecked(), !before);
        if (qobject_cast<QRadioButton *>(button)) {
            const PenChoice pen = kPenPalette[shell.window.penButtons()->id(button)];
            QCOMPARE(shell.lesson.penState().penColour, pen.colour);
            QCOMPARE(shell.window.surface()->penWidth(), pen.width);
        }
    }

    // Each of 10 to 80 is centred on its grid line within a pixel, in
    // whatever face is installed; "0" stays left of the origin.
    void timeLabelsUnderTheirGridLines()
    {
        Shell shell;
        const QImage panel = shell.window.surface()->grab().toImage();
        for (int k = 1; k <= 8; ++k) {
            const int line = graph::x(10 * k);
            const QList<int> ink = inkColumns(panel, line - 34, line + 34, 445, 475);
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(10 * k)));
            const double centre = (ink.first() + ink.last() + 1) / 2.0;
            QVERIFY2(qAbs(centre - (line + 0.5)) <= 1.0,
                     qPrintable(QStringLiteral("%1: ink %2..%3 around line %4")
                                    .arg(10 * k).arg(ink.first()).arg(ink.last()).arg(line)));
        }
        const QList<int> zero = inkColumns(panel, 40, graph::kOriginX - 2, 445, 475);
        QVERIFY(!zero.isEmpty());
        QVERIFY(zero.last() < graph::kOriginX);
    }

    // With the time value on, the box at minute 80 covers its label whole:
    // nothing of "80" shows beside it, so the panel never reads "800".
    void timeValueCoversItsLabelAtTheEnd()
    {
        Shell shell;
        shell.setSpeed("0");
        shell.click("atai");
        shell.click("a1");
        auto *box = shell.find<QLineEdit>("Text2");
        QCOMPARE(box->text(), QStringLiteral(" 80"));
        const QRect covered = box->geometry();
        QVERIFY(covered.intersects(QRect(graph::x(80) - 20, 445, 40, 31)));
        const QImage panel = shell.window.surface()->grab().toImage();
        const int line = graph::x(80);
        int beside = 0;
        for (int y = 445; y <= 475; ++y)
            for (int x = line - 34; x <= line + 34; ++x)
                if (!covered.contains(x, y) && qGray(panel.pixel(x, y)) < 128)
                    ++beside;
        QCOMPARE(beside, 0);
    }
};

QTEST_MAIN(ControlLookTest)
#include "control_look_test.moc"
