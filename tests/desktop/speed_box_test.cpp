// Speeds typed into the speed box, key by key as a teacher types them.

#include "shell_fixture.h"
#include "desktop/shell_setup.h"
#include "lesson/scenario/speed_text.h"

#include <QAbstractItemView>
#include <QLineEdit>

using namespace lesson;
using namespace lesson::test;

class SpeedBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void typedTextStaysAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        // The first three begin the list's "10", "250" and "50".
        QTest::newRow("1") << "1";
        QTest::newRow("2") << "2";
        QTest::newRow("5") << "5";
        QTest::newRow("15") << "15";
        QTest::newRow("full-width digits") << "１５";
        QTest::newRow("trailing text") << "3ms";
    }

    // What the run reads is what was typed, not a completion from the list.
    void typedTextStaysAsTyped()
    {
        QFETCH(QString, typed);
        Shell shell;
        auto *combo = shell.find<QComboBox>("Combo1");
        combo->setFocus(Qt::OtherFocusReason);
        combo->lineEdit()->selectAll();
        for (const QChar c : typed) {
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QTest::sendKeyEvent(QTest::Click, combo->lineEdit(), Qt::Key(key), QString(c), {});
        }
        const int ms = speedMilliseconds(typed.toStdString());
        QCOMPARE(shell.lesson.clockState().speedMs, ms);
        shell.find("gamen")->setFocus(Qt::OtherFocusReason); // leaving the box keeps it
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(shell.lesson.clockState().speedMs, ms);
        QCOMPARE(combo->count(), 6); // nothing typed joins the list
    }

    void listOpensWithinTheWindow_data()
    {
        QTest::addColumn<bool>("builtBefore");
        QTest::newRow("list built as it opens") << false;
        QTest::newRow("list built before, as full screen does") << true;
    }

    // The box stands at the window's bottom edge: its list opens upwards,
    // inside the window, whole, in the box's own font however it was built.
    void listOpensWithinTheWindow()
    {
        QFETCH(bool, builtBefore);
        Shell shell;
        auto *combo = shell.find<QComboBox>("Combo1");
        if (builtBefore)
            combo->view();
        combo->showPopup();
        QCOMPARE(combo->view()->font(), combo->font());
        QWidget *list = combo->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QRect inWindow(shell.window.mapFromGlobal(list->geometry().topLeft()), list->size());
        QVERIFY2(inWindow.bottom() < combo->y(), qPrintable(QStringLiteral("list at %1,%2 %3x%4")
                                                               .arg(inWindow.x()).arg(inWindow.y())
                                                               .arg(inWindow.width()).arg(inWindow.height())));
        QVERIFY(inWindow.top() >= 0);
        combo->hidePopup();
    }
};

QTEST_MAIN(SpeedBoxTest)
#include "speed_box_test.moc"
