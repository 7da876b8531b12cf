// The action menu on the real window, by mouse events only: held open on
// the title, each entry does what its key does, also inside a run's wait
// and full screen; a press beside it or Esc closes it, a greyed entry does
// nothing, and until it is opened the window's pixels stay as designed.

#include "shell_fixture.h"
#include "desktop/action_menu_popup.h"
#include "desktop/full_screen_view.h"
#include "desktop/presenter_screen.h"
#include "desktop/shell_setup.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace lesson;
using namespace lesson::test;

Q_DECLARE_METATYPE(lesson::TeacherKey)

namespace {

constexpr int kHeld = int(MenuHold::kHoldMilliseconds) + 150;

QPoint titlePoint()
{
    const Rect t = MenuHold::title();
    return {t.x + 30, t.y + t.h / 2};
}

// A mouse event at a window pixel, where the window system would deliver
// it: to the widget under it, or full screen to the view that shows it.
void mouse(Shell &shell, QEvent::Type type, QPoint at)
{
    if (FullScreenView *view = shell.window.presenter().fullScreenView()) {
        QWidget *viewport = view->viewport();
        const QPoint p = view->mapFromScene(QPointF(at));
        if (type == QEvent::MouseButtonPress)
            QTest::mousePress(viewport, Qt::LeftButton, {}, p);
        else
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, p);
        return;
    }
    QWidget *target = shell.window.childAt(at);
    if (!target)
        target = &shell.window;
    const QPoint local = target->mapFrom(&shell.window, at);
    if (type == QEvent::MouseButtonPress)
        QTest::mousePress(target, Qt::LeftButton, {}, local);
    else
        QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

void click(Shell &shell, QPoint at)
{
    mouse(shell, QEvent::MouseButtonPress, at);
    mouse(shell, QEvent::MouseButtonRelease, at);
}

// Presses the title for `ms`, then lets go.
void holdTitle(Shell &shell, int ms = kHeld)
{
    mouse(shell, QEvent::MouseButtonPress, titlePoint());
    QTest::qWait(ms);
    mouse(shell, QEvent::MouseButtonRelease, titlePoint());
}

QPoint entryPoint(const ActionMenuPopup &menu, TeacherKey key)
{
    for (std::size_t i = 0; i < menu.entries().size(); ++i)
        if (menu.entries()[i].line->key == key) {
            const RectF r = menu.look().entryRects[i];
            return QPointF(r.x + r.w / 2, r.y + r.h / 2).toPoint();
        }
    return {-1, -1};
}

// Opens the menu on the title and chooses the entry of `key`.
bool choose(Shell &shell, TeacherKey key)
{
    ActionMenuPopup &menu = shell.window.actionMenu();
    holdTitle(shell);
    if (!menu.isOpen())
        return false;
    const QPoint at = entryPoint(menu, key);
    if (at.x() < 0)
        return false;
    click(shell, at);
    return !menu.isOpen();
}

QString minute(const Shell &shell) { return shell.find<QLineEdit>("Text1")->text(); }

} // namespace

class ActionMenuMouseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void entryOutOfARun_data()
    {
        QTest::addColumn<TeacherKey>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("P") << TeacherKey::p << "paused";
        QTest::newRow("H") << TeacherKey::h << "trace hidden";
        QTest::newRow("L") << TeacherKey::l << "names shown";
        QTest::newRow("F1") << TeacherKey::f1 << "key sheet";
        QTest::newRow(".") << TeacherKey::fullStop << "black";
        QTest::newRow("F") << TeacherKey::f << "full screen";
        QTest::newRow("F5") << TeacherKey::f5 << "full screen";
        QTest::newRow("Ctrl+C") << TeacherKey::copy << "copied";
    }

    // Each entry does its key's one thing, and nothing else.
    void entryOutOfARun()
    {
        QFETCH(TeacherKey, key);
        QFETCH(QString, effect);
        Shell shell;
        PresenterScreen &screen = shell.window.presenter();
        QGuiApplication::clipboard()->clear();
        QVERIFY(choose(shell, key));
        QCOMPARE(shell.lesson.paused(), effect == "paused");
        QCOMPARE(!shell.lesson.tracesShown(), effect == "trace hidden");
        QCOMPARE(shell.lesson.lineNamesShown(), effect == "names shown");
        QCOMPARE(screen.covered() && screen.screenCover().kind() == ScreenCover::Kind::keySheet, effect == "key sheet");
        QCOMPARE(screen.covered() && screen.screenCover().kind() == ScreenCover::Kind::black, effect == "black");
        QCOMPARE(screen.fullScreen(), effect == "full screen");
        QCOMPARE(!QGuiApplication::clipboard()->image().isNull(), effect == "copied");
        screen.leaveFullScreen();
    }

    // Full screen the menu opens on the title as shown there, and its
    // leave-full-screen entry (Esc's, greyed in the window) leaves it.
    void fullScreenAndBack()
    {
        Shell shell;
        PresenterScreen &screen = shell.window.presenter();
        QVERIFY(choose(shell, TeacherKey::f));
        QVERIFY(screen.fullScreen());
        QVERIFY(choose(shell, TeacherKey::escape));
        QVERIFY(!screen.fullScreen());
    }

    // Undo, redo and clearing the ink, by the pen's own drawing.
    void inkEntries()
    {
        Shell shell;
        shell.click("Command5");
        shell.stroke({{100, 100}, {300, 100}});
        const QPointF on{200, 100};
        QCOMPARE(hex(shell.drawn(on)), hex(0xFF0000));
        QStringList seen;
        for (const TeacherKey key : {TeacherKey::undo, TeacherKey::redo, TeacherKey::del, TeacherKey::undo}) {
            QVERIFY(choose(shell, key));
            seen << hex(shell.drawn(on));
        }
        QCOMPARE(seen, (QStringList{"#FFFF00", "#FF0000", "#FFFF00", "#FF0000"}));
    }

    // Inside a manual run's wait: 次 steps it on, back steps it back.
    void insideAManualRun()
    {
        Shell shell;
        QStringList seen;
        when(this, [&] { return shell.find("tugihe")->isEnabled() && minute(shell) == " 1"; }, [&] {
            QVERIFY(choose(shell, TeacherKey::pageDown));
            when(this, [&] { return minute(shell) == " 2" && shell.find("tugihe")->isEnabled(); }, [&] {
                QVERIFY(choose(shell, TeacherKey::pageDown));
                when(this, [&] { return minute(shell) == " 3" && shell.find("tugihe")->isEnabled(); }, [&] {
                    seen << minute(shell);
                    QVERIFY(choose(shell, TeacherKey::pageUp));
                    when(this, [&] { return minute(shell) == " 2" && shell.find("tugihe")->isEnabled(); }, [&] {
                        seen << minute(shell);
                        shell.click("end");
                    });
                });
            });
        });
        shell.click("a2");
        QCOMPARE(seen, (QStringList{" 3", " 2"}));
    }

    // Inside an automatic run's wait: P holds it, P from the menu again lets it go.
    void pausesARun()
    {
        Shell shell;
        shell.setSpeed("10");
        QString pausedAt, stillAt;
        when(this, [&] { return shell.lesson.clockState().minute == 3; }, [&] {
            QVERIFY(choose(shell, TeacherKey::p));
            pausedAt = minute(shell);
            QTimer::singleShot(200, this, [&] {
                stillAt = minute(shell);
                QVERIFY(choose(shell, TeacherKey::p));
            });
        });
        shell.click("a1");
        QCOMPARE(pausedAt, QStringLiteral(" 3"));
        QCOMPARE(stillAt, QStringLiteral(" 3"));
        QCOMPARE(shell.lesson.clockState().minute, 81);
    }

    // A short press opens nothing; a press beside the menu closes it and
    // does nothing else, Esc too, full screen as well; and the window is
    // shown as designed before and after.
    void opensOnlyWhenHeldAndClosesUntouched()
    {
        Shell shell;
        ActionMenuPopup &menu = shell.window.actionMenu();
        PresenterScreen &screen = shell.window.presenter();
        const QImage designed = shell.grab();
        holdTitle(shell, 100);
        QVERIFY(!menu.isOpen());
        QCOMPARE(shell.grab(), designed);

        holdTitle(shell);
        QVERIFY(menu.isOpen());
        QVERIFY(shell.grab() != designed);
        click(shell, {900, 600}); // on the panel, beside the menu
        QVERIFY(!menu.isOpen());
        QCOMPARE(shell.grab(), designed);

        // Its header, and 次's entry, greyed as its button is with no run.
        holdTitle(shell);
        QVERIFY(menu.isOpen());
        click(shell, {menu.x() + 4, menu.y() + 4});
        click(shell, entryPoint(menu, TeacherKey::pageDown));
        QVERIFY2(menu.isOpen(), "a greyed entry does nothing");
        shell.pressKey(Qt::Key_Escape);
        QVERIFY(!menu.isOpen());

        screen.enterFullScreen();
        holdTitle(shell);
        QVERIFY(menu.isOpen());
        shell.pressKey(Qt::Key_Escape);
        QVERIFY(!menu.isOpen());
        QVERIFY2(screen.fullScreen(), "Esc closes the menu only");
        screen.leaveFullScreen();
        QCOMPARE(shell.grab(), designed);
        QVERIFY(!shell.lesson.paused());
        QVERIFY(!screen.covered());
    }
};

QTEST_MAIN(ActionMenuMouseTest)
#include "action_menu_mouse_test.moc"
