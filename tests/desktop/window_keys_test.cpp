// The window's own keys on the real lesson: PageDown and the right arrow
// step a manual run as 「次」 would, Ctrl+C copies the window's picture.

#include "shell_fixture.h"
#include "desktop/presenter_screen.h"
#include "desktop/shell_setup.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace lesson;
using namespace lesson::test;

namespace {


void focusOn(Shell &shell, const char *name)
{
    QWidget *widget = shell.find(name);
    QVERIFY2(widget, name);
    widget->setFocus(Qt::OtherFocusReason);
    QCOMPARE(shell.window.focusWidget(), widget);
}

// The box that takes typing behind a control, if it has one.
QLineEdit *typingBox(Shell &shell, const char *name)
{
    if (auto *combo = shell.find<QComboBox>(name))
        return combo->lineEdit();
    return shell.find<QLineEdit>(name);
}

QString shownMinute(const Shell &shell) { return shell.find<QLineEdit>("Text1")->text(); }

// A manual run is waiting for 「次」: the button is enabled and the step flag clear.
bool waitingForNext(const Shell &shell)
{
    return shell.find("tugihe")->isEnabled() && !shell.lesson.clockState().stepReleased;
}



} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void stepKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("steps");
        const int none = Qt::NoModifier;
        QTest::newRow("PageDown, panel") << "gamen" << int(Qt::Key_PageDown) << none << true;
        QTest::newRow("PageDown, scenario button") << "a1" << int(Qt::Key_PageDown) << none << true;
        QTest::newRow("PageDown, check box") << "sen" << int(Qt::Key_PageDown) << none << true;
        QTest::newRow("PageDown, the minute box") << "Text1" << int(Qt::Key_PageDown) << none << true;
        QTest::newRow("PageDown, speed box") << "Combo1" << int(Qt::Key_PageDown) << none << true;
        QTest::newRow("PageDown, keypad") << "gamen" << int(Qt::Key_PageDown)
                                          << int(Qt::KeypadModifier) << true;
        QTest::newRow("right, panel") << "gamen" << int(Qt::Key_Right) << none << true;
        QTest::newRow("right, reset button") << "syoki" << int(Qt::Key_Right) << none << true;
        QTest::newRow("right, check box") << "iti" << int(Qt::Key_Right) << none << true;
        QTest::newRow("right, the minute box") << "Text1" << int(Qt::Key_Right) << none << true;
        QTest::newRow("right, speed box: cursor") << "Combo1" << int(Qt::Key_Right) << none << false;
        QTest::newRow("Ctrl+PageDown") << "gamen" << int(Qt::Key_PageDown)
                                       << int(Qt::ControlModifier) << false;
        QTest::newRow("down arrow") << "gamen" << int(Qt::Key_Down) << none << false;
    }

    // Inside a manual A-san run's wait at minute 1, the key releases the run
    // to minute 2 exactly when it should; in a box the right arrow moves the
    // cursor instead, and nothing changes the speed.
    void stepKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, steps);
        Shell shell;
        const QByteArray name = focus.toUtf8();
        QLineEdit *box = typingBox(shell, name.constData());
        QString shownBefore, shownAfter;
        int cursorAfter = -1;
        QString speedAfter;
        int speedIndexAfter = -1;
        auto *combo = shell.find<QComboBox>("Combo1");

        when(this, [&] { return waitingForNext(shell); }, [&] {
            shownBefore = shownMinute(shell);
            focusOn(shell, name.constData());
            if (box)
                box->setCursorPosition(0);
            shell.pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            if (box)
                cursorAfter = box->cursorPosition();
            // Looks again once the run has had its chance to step.
            when(this, [&] { return waitingForNext(shell) || !steps; }, [&] {
                shownAfter = shownMinute(shell);
                speedAfter = combo->currentText();
                speedIndexAfter = combo->currentIndex();
                shell.click("end");
            });
        });
        shell.click("a2");

        QCOMPARE(shownBefore, QStringLiteral(" 1"));
        QCOMPARE(shownAfter, steps ? QStringLiteral(" 2") : QStringLiteral(" 1"));
        if (box && key == Qt::Key_Right)
            QCOMPARE(cursorAfter, box->isReadOnly() ? 0 : 1);
        QCOMPARE(speedAfter, QStringLiteral("100"));
        QCOMPARE(speedIndexAfter, 2);
        QCOMPARE(shell.lesson.runDepth(), 0);
    }

    // At rest 「次」 is disabled: the keys click nothing.
    void keysAtRestClickNothing()
    {
        Shell shell;
        QSignalSpy clicks(shell.find<QPushButton>("tugihe"), &QAbstractButton::clicked);
        focusOn(shell, "gamen");
        shell.pressKey(Qt::Key_PageDown);
        shell.pressKey(Qt::Key_Right);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(shownMinute(shell), QStringLiteral("0"));
    }

    // A manual run interrupted by another manual run keeps waiting after the
    // inner one ends, with 「次」 disabled and the step flag clear: the keys
    // must not release it, only 「初期画面」 does.
    void keysDoNotReleaseAWaitWhileNextIsDisabled()
    {
        Shell shell;
        shell.setSpeed("0");
        QSignalSpy clicks(shell.find<QPushButton>("tugihe"), &QAbstractButton::clicked);
        int innerPresses = 0;
        QString heldAt;
        int heldDepth = -1;
        int heldStepflag = -1;

        // The inner run's 79 waits, each released by PageDown.
        std::function<void()> stepInner = [&] {
            if (shell.lesson.runDepth() == 2) {
                if (waitingForNext(shell)) {
                    ++innerPresses;
                    shell.pressKey(Qt::Key_PageDown);
                }
                later(this, stepInner);
                return;
            }
            // Back in the outer run's wait, which nothing has released.
            focusOn(shell, "a1");
            shell.pressKey(Qt::Key_PageDown);
            shell.pressKey(Qt::Key_Right);
            when(this, [] { return true; }, [&] {
                heldAt = shownMinute(shell);
                heldDepth = shell.lesson.runDepth();
                heldStepflag = shell.lesson.clockState().stepReleased;
                shell.click("syoki");
            });
        };
        when(this, [&] { return waitingForNext(shell); }, [&] {
            focusOn(shell, "gamen");
            shell.click("a2"); // the inner run, inside the outer one's wait
        });
        when(this, [&] { return shell.lesson.runDepth() == 2; }, stepInner);
        shell.click("a2");

        QCOMPARE(innerPresses, 79); // minutes 1 to 79 of the inner run
        QCOMPARE(clicks.count(), 79);
        QCOMPARE(heldAt, QStringLiteral(" 80"));
        QCOMPARE(heldDepth, 1);
        QCOMPARE(heldStepflag, 0);
        // Released by the reset, the outer run finds minute 82 and ends.
        QCOMPARE(shell.lesson.runDepth(), 0);
        QCOMPARE(shownMinute(shell), QStringLiteral("0"));
    }

    void copy_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("duringRun");
        QTest::addColumn<QString>("copiedText"); // empty: the picture is copied
        QTest::newRow("panel") << "gamen" << false << false << QString();
        QTest::newRow("button") << "a1" << false << false << QString();
        QTest::newRow("the minute box without a selection") << "Text1" << false << false << QString();
        QTest::newRow("the minute box with a selection") << "Text1" << true << false << "0";
        QTest::newRow("speed box with a selection") << "Combo1" << true << false << "100";
        QTest::newRow("panel, during a manual wait") << "gamen" << false << true << QString();
    }

    // Ctrl+C puts the whole window on the clipboard as it shows, and writes
    // no file; in a box with selected text it copies that text instead.
    void copy()
    {
        QFETCH(QString, focus);
        QFETCH(bool, selectAll);
        QFETCH(bool, duringRun);
        QFETCH(QString, copiedText);
        QTemporaryDir workDir;
        QVERIFY(workDir.isValid());
        const QString previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workDir.path()));

        Shell shell;
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        const QByteArray name = focus.toUtf8();
        QImage copied, shown;
        QString text;
        bool stillWaiting = false;
        auto copyNow = [&] {
            focusOn(shell, name.constData());
            if (selectAll)
                typingBox(shell, name.constData())->selectAll();
            shell.pressKey(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
            copied = clipboard->image();
            text = clipboard->text();
            shown = shell.grab();
        };
        if (duringRun) {
            when(this, [&] { return waitingForNext(shell); }, [&] {
                copyNow();
                stillWaiting = waitingForNext(shell) && shownMinute(shell) == QLatin1String(" 1");
                shell.click("end");
            });
            shell.click("a2");
            QVERIFY(stillWaiting);
        } else {
            copyNow();
        }

        if (copiedText.isEmpty()) {
            QVERIFY(!copied.isNull());
            QCOMPARE(copied.size(), QSize(1018, 662));
            // A box's blinking cursor may differ between the two pictures.
            QImage a = copied.convertToFormat(QImage::Format_RGB32);
            QImage b = shown.convertToFormat(QImage::Format_RGB32);
            if (QWidget *focused = shell.find(name.constData()); qobject_cast<QLineEdit *>(focused)
                                                                 || qobject_cast<QComboBox *>(focused)) {
                const QRect box(focused->mapTo(&shell.window, QPoint(0, 0)), focused->size());
                QPainter(&a).fillRect(box, Qt::black);
                QPainter(&b).fillRect(box, Qt::black);
            }
            QVERIFY(a == b);
        } else {
            QVERIFY(copied.isNull());
            QCOMPARE(text, copiedText);
        }
        QVERIFY(QDir::setCurrent(previousDir));
        QCOMPARE(QDir(workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void teacherKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("effect"); // pause, black, keySheet, fullScreen, typed, none
        const auto row = [](const char *name, const char *focus, Qt::Key key, const char *text, const char *effect) {
            QTest::newRow(name) << focus << int(key) << text << effect;
        };
        row("P, panel", "gamen", Qt::Key_P, "p", "pause");
        row("P, scenario button", "a1", Qt::Key_P, "p", "pause");
        row("P, Text1: a value box takes no typing", "Text1", Qt::Key_P, "p", "pause");
        row("P, speed box: typed", "Combo1", Qt::Key_P, "p", "typed");
        row("Pause, speed box", "Combo1", Qt::Key_Pause, "", "pause");
        row("full stop, panel", "gamen", Qt::Key_Period, ".", "black");
        row("B, check box", "sen", Qt::Key_B, "b", "black");
        row("B, Text1", "Text1", Qt::Key_B, "b", "black");
        row("full stop, speed box: typed", "Combo1", Qt::Key_Period, ".", "typed");
        row("F1, speed box", "Combo1", Qt::Key_F1, "", "keySheet");
        row("F5, Text1", "Text1", Qt::Key_F5, "", "fullScreen");
        row("F11, panel", "gamen", Qt::Key_F11, "", "fullScreen");
        row("PageUp, pen button", "Option1(0)", Qt::Key_PageUp, "", "none");
        row("left, pen button", "Option1(0)", Qt::Key_Left, "", "none");
        row("left, scenario button", "a1", Qt::Key_Left, "", "none");
        row("Esc, as designed", "gamen", Qt::Key_Escape, "", "none");
    }

    // Each teacher's key does its one thing wherever it cannot be typed; in
    // a box that takes typing only the keys that cannot be typed act.
    void teacherKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, effect);
        Shell shell;
        const QByteArray name = focus.toUtf8();
        if (focus.startsWith("Option1"))
            shell.click("Command5"); // the pen buttons take the focus in memo mode
        focusOn(shell, name.constData());
        QLineEdit *box = typingBox(shell, name.constData());
        if (box)
            box->setCursorPosition(0);
        const QString textBefore = box ? box->text() : QString();
        const int penBefore = shell.window.penButtons()->checkedId();
        PresenterScreen &screen = shell.window.presenter();

        shell.pressKey(Qt::Key(key), {}, text);

        QCOMPARE(shell.lesson.paused(), effect == "pause");
        QCOMPARE(screen.covered() && screen.screenCover().kind() == ScreenCover::Kind::black, effect == "black");
        QCOMPARE(screen.covered() && screen.screenCover().kind() == ScreenCover::Kind::keySheet, effect == "keySheet");
        QCOMPARE(screen.fullScreen(), effect == "fullScreen");
        if (box)
            QCOMPARE(box->text() != textBefore, effect == "typed");
        QCOMPARE(shell.window.penButtons()->checkedId(), penBefore);
        if (effect == "none")
            QCOMPARE(shell.window.focusWidget(), shell.find(name.constData()));
        screen.leaveFullScreen();
    }

    // The black screen and the key sheet go at any key, which does nothing
    // else; the lesson goes on behind them.
    void coverGoesAtAnyKey()
    {
        Shell shell;
        focusOn(shell, "gamen");
        PresenterScreen &screen = shell.window.presenter();
        shell.pressKey(Qt::Key_B, {}, QStringLiteral("b"));
        QVERIFY(screen.covered());
        const QImage black = shell.grab();
        QCOMPARE(hex(rgb(black, {500, 300})), hex(0x000000));
        QCOMPARE(hex(rgb(black, {5, 5})), hex(0x000000));
        shell.pressKey(Qt::Key_P, {}, QStringLiteral("p"));
        QVERIFY(!screen.covered());
        QVERIFY(!shell.lesson.paused());
        shell.pressKey(Qt::Key_F1);
        QVERIFY(screen.covered());
        shell.pressKey(Qt::Key_F11);
        QVERIFY(!screen.covered());
        QVERIFY(!screen.fullScreen());
    }

    // P in an automatic run: it stays still for as long as it is paused,
    // "次" (here PageDown) steps one minute, the minute box shows the pause
    // in 次's colour, and P again lets the run go on to its end.
    void pauseKeyHoldsARun()
    {
        Shell shell;
        shell.setSpeed("10");
        auto *minuteBox = shell.find<QLineEdit>("Text1");
        const QColor designedFace = minuteBox->palette().color(QPalette::Base);
        QString pausedAt, stillAt, steppedTo;
        QColor pausedFace;
        bool nextEnabled = false;
        when(this, [&] { return shell.lesson.clockState().minute == 3; }, [&] {
            focusOn(shell, "a1");
            shell.pressKey(Qt::Key_P, {}, QStringLiteral("p"));
            pausedAt = shownMinute(shell);
            pausedFace = minuteBox->palette().color(QPalette::Base);
            nextEnabled = shell.find("tugihe")->isEnabled();
            QTimer::singleShot(300, this, [&] {
                stillAt = shownMinute(shell);
                shell.pressKey(Qt::Key_PageDown);
                // Stepped once, it holds again at the next minute.
                QTimer::singleShot(100, this, [&] {
                    steppedTo = shownMinute(shell);
                    shell.pressKey(Qt::Key_Pause);
                });
            });
        });
        shell.click("a1");

        QCOMPARE(pausedAt, QStringLiteral(" 3"));
        QCOMPARE(stillAt, QStringLiteral(" 3"));
        QCOMPARE(steppedTo, QStringLiteral(" 4"));
        QCOMPARE(pausedFace, QColor(0xFF, 0xC0, 0x80));
        QVERIFY(nextEnabled);
        QCOMPARE(shell.lesson.clockState().minute, 81);
        QCOMPARE(minuteBox->palette().color(QPalette::Base), designedFace);
        QVERIFY(!shell.find("tugihe")->isEnabled());
    }
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
