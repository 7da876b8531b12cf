// The one table of the teacher's keys that both shells follow.

#include "lesson/window/teacher_keys.h"

#include <QTest>

using namespace lesson;

Q_DECLARE_METATYPE(lesson::TeacherKey)
Q_DECLARE_METATYPE(lesson::KeyAction)

namespace {

enum Where { elsewhere, typing, typingWithSelection };

} // namespace

class TeacherKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keyAction_data()
    {
        using K = TeacherKey;
        using A = KeyAction;
        QTest::addColumn<TeacherKey>("key");
        QTest::addColumn<int>("where");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<KeyAction>("expected");
        QTest::newRow("PageDown") << K::pageDown << int(elsewhere) << false << false << A::next;
        QTest::newRow("PageDown held steps on") << K::pageDown << int(elsewhere) << true << false << A::next;
        QTest::newRow("PageDown while typing") << K::pageDown << int(typing) << false << false << A::next;
        QTest::newRow("right") << K::right << int(elsewhere) << false << false << A::next;
        QTest::newRow("right while typing moves the cursor") << K::right << int(typing) << false << false << A::usual;
        QTest::newRow("P") << K::p << int(elsewhere) << false << false << A::pause;
        QTest::newRow("P held does not flicker") << K::p << int(elsewhere) << true << false << A::nothing;
        QTest::newRow("P while typing types") << K::p << int(typing) << false << false << A::usual;
        QTest::newRow("Pause while typing") << K::pause << int(typing) << false << false << A::pause;
        QTest::newRow("F5") << K::f5 << int(typing) << false << false << A::enterFullScreen;
        QTest::newRow("F11") << K::f11 << int(elsewhere) << false << true << A::toggleFullScreen;
        QTest::newRow("F") << K::f << int(elsewhere) << false << false << A::toggleFullScreen;
        QTest::newRow("F while typing types") << K::f << int(typing) << false << false << A::usual;
        QTest::newRow("Esc full screen") << K::escape << int(typing) << false << true << A::leaveFullScreen;
        QTest::newRow("Esc in the window is the control's") << K::escape << int(elsewhere) << false << false << A::usual;
        QTest::newRow("full stop") << K::fullStop << int(elsewhere) << false << false << A::blank;
        QTest::newRow("B while typing types") << K::b << int(typing) << false << false << A::usual;
        QTest::newRow("F1") << K::f1 << int(typing) << false << false << A::keySheet;
        QTest::newRow("PageUp: no step back") << K::pageUp << int(elsewhere) << false << false << A::nothing;
        QTest::newRow("left while typing") << K::left << int(typing) << false << false << A::usual;
        QTest::newRow("Ctrl+C") << K::copy << int(typing) << false << false << A::copyPicture;
        QTest::newRow("Ctrl+C on selected text") << K::copy << int(typingWithSelection) << false << false << A::usual;
        QTest::newRow("any other key") << K::other << int(elsewhere) << false << false << A::usual;
    }
    void keyAction()
    {
        QFETCH(TeacherKey, key);
        QFETCH(int, where);
        QFETCH(bool, repeat);
        QFETCH(bool, fullScreen);
        QFETCH(KeyAction, expected);
        KeyPress press{key, repeat, where != elsewhere, where == typingWithSelection, false, fullScreen};
        QCOMPARE(lesson::keyAction(press), expected);
    }

    // The black screen and the key sheet go at any key, which does nothing else.
    void anyKeyUncovers()
    {
        for (TeacherKey key : {TeacherKey::other, TeacherKey::pageDown, TeacherKey::p, TeacherKey::escape}) {
            const KeyPress press{key, false, false, false, true, true};
            QCOMPARE(lesson::keyAction(press), KeyAction::uncover);
        }
    }
};

QTEST_APPLESS_MAIN(TeacherKeysTest)
#include "teacher_keys_test.moc"
