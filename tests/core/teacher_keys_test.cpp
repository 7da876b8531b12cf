// The one table of the teacher's keys that both shells follow.

#include "lesson/window/teacher_keys.h"

#include <QTest>

using namespace lesson;

// Checks which action lesson::keyAction picks for a key press, given where the press lands,
// whether the key is held down and whether the screen is full. The data method lists the presses
// with their expected actions, and the test method of the same name turns each row into a KeyPress
// and compares the result. The last test builds its own presses, because the table's rows always
// leave the covered flag false. The two metatype declarations let keys and actions travel through
// Qt Test's data table.
Q_DECLARE_METATYPE(lesson::TeacherKey)
Q_DECLARE_METATYPE(lesson::KeyAction)

namespace {

// A value box takes no typing, but its figures can be selected.
enum Where { elsewhere, typing, typingWithSelection, inOpenList, valueBoxWithSelection, inEditor };

} // namespace

class TeacherKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with keyAction() by the _data suffix and runs that test once for each
    // row. Values are streamed in the order the columns are added, and each must have its column's
    // exact type.
    void keyAction_data()
    {
        using K = TeacherKey;
        using A = KeyAction;
        using P = PresenterAction;
        const A next = A::send(CommandKind::next), pause = A::send(CommandKind::togglePause);
        // usual is expected where the key is left to the control that has the focus, nothing where
        // a held key must not act again.
        const A usual = A::usual(), nothing = A::nothing();
        const A enterFullScreen = A::show(P::enterFullScreen), leaveFullScreen = A::show(P::leaveFullScreen);
        const A toggleFullScreen = A::show(P::toggleFullScreen), blank = A::show(P::blank);
        const A keySheet = A::show(P::keySheet), copyPicture = A::show(P::copyPicture);
        const A back = A::send(CommandKind::stepBack), undo = A::send(CommandKind::undoInk);
        const A redo = A::send(CommandKind::redoInk), clearInk = A::send(CommandKind::clearInk);
        const A hide = A::send(CommandKind::toggleTrace), names = A::send(CommandKind::toggleLineNames);
        QTest::addColumn<TeacherKey>("key");
        // Where has no metatype declaration here, so it travels as an int; hence the int(...) in
        // the rows below.
        QTest::addColumn<int>("where");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<KeyAction>("expected");
        QTest::newRow("PageDown") << K::pageDown << int(elsewhere) << false << false << next;
        // Next is the one action here that a held key repeats. Held PageUp, P, H, E and S give
        // nothing.
        QTest::newRow("PageDown held steps on") << K::pageDown << int(elsewhere) << true << false << next;
        QTest::newRow("PageDown while typing") << K::pageDown << int(typing) << false << false << next;
        QTest::newRow("right") << K::right << int(elsewhere) << false << false << next;
        // The arrows give way to a text cursor, while PageDown and PageUp still step when the
        // focus is in a box.
        QTest::newRow("right while typing moves the cursor") << K::right << int(typing) << false << false << usual;
        QTest::newRow("P") << K::p << int(elsewhere) << false << false << pause;
        QTest::newRow("P held does not flicker") << K::p << int(elsewhere) << true << false << nothing;
        QTest::newRow("P while typing types") << K::p << int(typing) << false << false << usual;
        QTest::newRow("Pause while typing") << K::pause << int(typing) << false << false << pause;
        QTest::newRow("F5") << K::f5 << int(typing) << false << false << enterFullScreen;
        QTest::newRow("F11") << K::f11 << int(elsewhere) << false << true << toggleFullScreen;
        QTest::newRow("F") << K::f << int(elsewhere) << false << false << toggleFullScreen;
        QTest::newRow("F while typing types") << K::f << int(typing) << false << false << usual;
        QTest::newRow("Esc full screen") << K::escape << int(typing) << false << true << leaveFullScreen;
        QTest::newRow("Esc in the window is the control's") << K::escape << int(elsewhere) << false << false << usual;
        // An open list comes before full screen: the same Esc with the focus in a plain box leaves
        // full screen.
        QTest::newRow("Esc full screen with the list open closes the list") << K::escape << int(inOpenList) << false << true << usual;
        QTest::newRow("F1 with the list open is the list's") << K::f1 << int(inOpenList) << false << true << usual;
        QTest::newRow("PageDown with the list open moves in it") << K::pageDown << int(inOpenList) << false << false << usual;
        QTest::newRow("full stop") << K::fullStop << int(elsewhere) << false << false << blank;
        QTest::newRow("B while typing types") << K::b << int(typing) << false << false << usual;
        QTest::newRow("F1") << K::f1 << int(typing) << false << false << keySheet;
        QTest::newRow("PageUp steps back") << K::pageUp << int(elsewhere) << false << false << back;
        QTest::newRow("PageUp held steps back once") << K::pageUp << int(elsewhere) << true << false << nothing;
        QTest::newRow("PageUp while typing") << K::pageUp << int(typing) << false << false << back;
        QTest::newRow("left steps back") << K::left << int(elsewhere) << false << false << back;
        QTest::newRow("Ctrl+Z") << K::undo << int(elsewhere) << false << false << undo;
        QTest::newRow("Ctrl+Z in a box is the box's") << K::undo << int(typing) << false << false << usual;
        QTest::newRow("Ctrl+Y") << K::redo << int(elsewhere) << false << false << redo;
        QTest::newRow("Delete") << K::del << int(elsewhere) << false << false << clearInk;
        QTest::newRow("Delete in a box is the box's") << K::del << int(typing) << false << false << usual;
        QTest::newRow("H") << K::h << int(elsewhere) << false << false << hide;
        QTest::newRow("H held does not flicker") << K::h << int(elsewhere) << true << false << nothing;
        QTest::newRow("L while typing types") << K::l << int(typing) << false << false << usual;
        QTest::newRow("L") << K::l << int(elsewhere) << false << false << names;
        QTest::newRow("left while typing") << K::left << int(typing) << false << false << usual;
        // Typing alone does not claim Ctrl+C; a selection does, in a typing box or a value box.
        QTest::newRow("Ctrl+C") << K::copy << int(typing) << false << false << copyPicture;
        QTest::newRow("Ctrl+C on selected text") << K::copy << int(typingWithSelection) << false << false << usual;
        QTest::newRow("Ctrl+C on a value box's figures") << K::copy << int(valueBoxWithSelection) << false << false << usual;
        // A selection in a value box claims only the copy, so H, Delete and Ctrl+Z still act on
        // the lesson.
        QTest::newRow("H on a value box's figures") << K::h << int(valueBoxWithSelection) << false << false << hide;
        QTest::newRow("Delete on a value box's figures") << K::del << int(valueBoxWithSelection) << false << false << clearInk;
        QTest::newRow("Ctrl+Z on a value box's figures") << K::undo << int(valueBoxWithSelection) << false << false << undo;
        QTest::newRow("any other key") << K::other << int(elsewhere) << false << false << usual;
        const A editor = A::show(P::problemEditor), closeEditor = A::show(P::closeProblemEditor);
        QTest::newRow("E opens the editor") << K::e << int(elsewhere) << false << false << editor;
        QTest::newRow("E while typing types") << K::e << int(typing) << false << false << usual;
        QTest::newRow("E held opens it once") << K::e << int(elsewhere) << true << false << nothing;
        // In the editor every key types in its fields, full screen too.
        QTest::newRow("H in the editor") << K::h << int(inEditor) << false << false << usual;
        // The editor is stricter than a typing box, where PageDown gives next.
        QTest::newRow("PageDown in the editor") << K::pageDown << int(inEditor) << false << false << usual;
        QTest::newRow("Ctrl+Z in the editor") << K::undo << int(inEditor) << false << false << usual;
        // Full screen is on in this row, so Esc has to close the editor before it may leave full
        // screen.
        QTest::newRow("Esc closes the editor") << K::escape << int(inEditor) << false << true << closeEditor;
        const A text = A::show(P::problemText), share = A::show(P::shareSheet);
        const A save = A::show(P::saveProblem), open = A::show(P::openProblem);
        QTest::newRow("T") << K::t << int(elsewhere) << false << true << text;
        QTest::newRow("T while typing types") << K::t << int(typing) << false << false << usual;
        QTest::newRow("S") << K::s << int(valueBoxWithSelection) << false << false << share;
        QTest::newRow("S held opens one sheet") << K::s << int(elsewhere) << true << false << nothing;
        // Ctrl+S keeps its action while typing, unlike Ctrl+Z and Ctrl+Y's neighbour Delete, which
        // belong to the box.
        QTest::newRow("Ctrl+S while typing saves") << K::save << int(typing) << false << false << save;
        QTest::newRow("Ctrl+O") << K::open << int(elsewhere) << false << true << open;
    }
    void keyAction()
    {
        QFETCH(TeacherKey, key);
        QFETCH(int, where);
        QFETCH(bool, repeat);
        QFETCH(bool, fullScreen);
        QFETCH(KeyAction, expected);
        // Turns the one place into separate flags. An open list counts as typing too, so PageDown
        // there gives usual only if the list flag outranks typing's next. inEditor sets the last
        // flag alone: H in the editor differs from plain H, which gives hide, by that flag only.
        KeyPress press{key,
                       repeat,
                       where == typing || where == typingWithSelection || where == inOpenList,
                       where == typingWithSelection || where == valueBoxWithSelection,
                       false,
                       fullScreen,
                       where == inOpenList,
                       where == inEditor};
        // The qualifier is needed because this slot has the same name and would hide the function.
        QVERIFY(lesson::keyAction(press) == expected);
    }

    // The black screen and the key sheet go at any key, which does nothing else.
    void anyKeyUncovers()
    {
        for (TeacherKey key : {TeacherKey::other, TeacherKey::pageDown, TeacherKey::p, TeacherKey::escape}) {
            // The fifth value marks the screen as covered. With full screen on as well, Esc must
            // uncover first and not leave full screen.
            const KeyPress press{key, false, false, false, true, true};
            QVERIFY(lesson::keyAction(press) == KeyAction::show(PresenterAction::uncover));
        }
    }
};

// No application object is created; the tests only build values and call a function. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TeacherKeysTest)
#include "teacher_keys_test.moc"
