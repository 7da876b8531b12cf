// The problem editor on the real window: E opens it filled with the
// window's problem, the teacher types a problem into its boxes, each wrong
// field says so beside it and holds the start back, and 「この問題で始める」
// puts the problem in the window.

#include "shell_fixture.h"
#include "desktop/presenter_screen.h"
#include "desktop/problem_editor.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_format.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace lesson;
using namespace lesson::test;
using F = FormField;

namespace {

// The teacher's problem: an older brother on a bicycle after the younger.
constexpr const char *kBrothersFile = R"({"format": "linear-lesson problem", "version": 1,
  "title": "兄と弟", "text": "",
  "road": {"metres": 3600, "top": "図書館", "bottom": "家"},
  "minutes": 60, "clock": "弟が出発してからの時間",
  "movers": [
   {"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 60, "to": 3600}]},
   {"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [{"kmh": 12, "to": 2400}, {"stay": 3},
     {"speed": 180, "to": 3600}]}]})";

ProblemEditor *editorOf(Shell &shell) { return &shell.window.problemEditor(); }

template <class W = QWidget>
W *field(Shell &shell, const FieldId &id)
{
    return editorOf(shell)->findChild<W *>(ProblemEditor::inputName(id));
}

QString message(Shell &shell, const FieldId &id)
{
    const auto *label = editorOf(shell)->findChild<QLabel *>(ProblemEditor::messageName(id));
    return label && label->isVisible() ? label->text() : QString();
}

// Typed as a teacher types: the box's text selected and typed over, key by
// key, and what is not on the keys committed as an input method commits it.
void retype(Shell &shell, const FieldId &id, const char *text)
{
    auto *box = field<QLineEdit>(shell, id);
    QVERIFY2(box, qPrintable(ProblemEditor::inputName(id)));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar c : QString::fromUtf8(text)) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(box, &commit);
    }
    QCOMPARE(box->text(), QString::fromUtf8(text));
}

void choose(Shell &shell, const FieldId &id, int index)
{
    auto *list = field<QComboBox>(shell, id);
    QVERIFY(list);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void press(Shell &shell, const QString &name)
{
    auto *button = editorOf(shell)->findChild<QPushButton *>(name);
    QVERIFY2(button && button->isVisible(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void openEditor(Shell &shell)
{
    shell.window.activateWindow();
    shell.find("gamen")->setFocus();
    shell.pressKey(Qt::Key_E, {}, QStringLiteral("e"));
    QVERIFY(editorOf(shell)->isVisible());
}

} // namespace

class ProblemEditorTest : public QObject {
    Q_OBJECT
private slots:
    void typesAProblemAndStartsIt()
    {
        Shell shell;
        const QImage designed = shell.grab();
        openEditor(shell);
        QCOMPARE(field<QLineEdit>(shell, {F::roadMetres})->text(), QStringLiteral("4000"));
        QCOMPARE(field<QLineEdit>(shell, {F::name, 2})->text(), QStringLiteral("バス"));
        QCOMPARE(editorOf(shell)->findChild<FormGraphView *>()->graph().lines.size(), std::size_t(3));
        // The editor's keys are its boxes': H types, the trace stays.
        retype(shell, {F::title}, "h");
        QVERIFY(shell.lesson.tracesShown());

        press(shell, QStringLiteral("removeMover_2"));
        retype(shell, {F::title}, "兄と弟");
        field<QPlainTextEdit>(shell, {F::text})->clear();
        retype(shell, {F::roadMetres}, "3600");
        retype(shell, {F::topEnd}, "図書館");
        retype(shell, {F::bottomEnd}, "家");
        retype(shell, {F::minutes}, "60");
        retype(shell, {F::clock}, "弟が出発してからの時間");
        retype(shell, {F::name, 0}, "弟");
        retype(shell, {F::startMetres, 0}, "0");
        retype(shell, {F::legSpeed, 0, 0}, "60");
        retype(shell, {F::legTo, 0, 0}, "3600");
        retype(shell, {F::name, 1}, "おにいさん");
        QCOMPARE(message(shell, {F::name, 1}), QStringLiteral("1 文字から 3 文字までにしてください。"));
        retype(shell, {F::name, 1}, "兄");
        retype(shell, {F::startMinute, 1}, "12");
        retype(shell, {F::startMetres, 1}, "0");
        choose(shell, {F::legUnit, 1, 0}, 1);
        retype(shell, {F::legSpeed, 1, 0}, "12");
        retype(shell, {F::legTo, 1, 0}, "2400");
        press(shell, QStringLiteral("addLeg_1_0"));
        choose(shell, {F::legKind, 1, 1}, 1);
        QVERIFY(!field(shell, {F::legSpeed, 1, 1})->isVisible());
        retype(shell, {F::legStay, 1, 1}, "3");
        press(shell, QStringLiteral("addLeg_1_1"));
        // A speed of 0 never gets there: said beside it, and nothing starts.
        retype(shell, {F::legSpeed, 1, 2}, "0");
        retype(shell, {F::legTo, 1, 2}, "3600");
        QCOMPARE(message(shell, {F::legSpeed, 1, 2}), QStringLiteral("0 より大きくしてください。"));
        auto *start = editorOf(shell)->findChild<QPushButton *>(QStringLiteral("start"));
        QVERIFY(!start->isEnabled());
        QCOMPARE(editorOf(shell)->findChild<QLabel *>(QStringLiteral("faultSummary"))->text(),
                 QStringLiteral("直すところが 1 か所あります。"));
        QCOMPARE(shell.grab(), designed); // nothing in the window yet
        retype(shell, {F::legSpeed, 1, 2}, "180");
        QCOMPARE(message(shell, {F::legSpeed, 1, 2}), QString());
        QVERIFY(start->isEnabled());
        if (const QByteArray picture = qgetenv("LESSON_EDITOR_PICTURE"); !picture.isEmpty())
            editorOf(shell)->grab().save(QString::fromLocal8Bit(picture));
        QCOMPARE(editorOf(shell)->findChild<FormGraphView *>()->graph().lines[1].points.size(), std::size_t(4));
        press(shell, QStringLiteral("start"));
        QVERIFY(!editorOf(shell)->isVisible());
        QVERIFY(shell.lesson.problem() == readProblem(kBrothersFile).problem);

        // Opened again, it holds the window's problem; 「もとの問題にもどす」
        // puts the lesson's own back.
        openEditor(shell);
        QCOMPARE(field<QLineEdit>(shell, {F::roadMetres})->text(), QStringLiteral("3600"));
        QVERIFY(!field(shell, {F::name, 2}));
        press(shell, QStringLiteral("restore"));
        QVERIFY(!editorOf(shell)->isVisible());
        QVERIFY(shell.lesson.problem() == designedProblem());
    }

    // Esc and 「閉じる」 close it, the window's problem as it was.
    void closingChangesNothing()
    {
        Shell shell;
        for (bool byKey : {true, false}) {
            openEditor(shell);
            retype(shell, {F::roadMetres}, "3000");
            if (byKey)
                QTest::keyClick(field(shell, {F::roadMetres}), Qt::Key_Escape);
            else
                press(shell, QStringLiteral("close"));
            QVERIFY(!editorOf(shell)->isVisible());
            QVERIFY(shell.lesson.problem() == designedProblem());
        }
    }

    // Started while a manual run waits for 「次」: the run ends, and the
    // window shows the new problem at its initial screen.
    void startedDuringARun()
    {
        Shell shell;
        bool started = false;
        when(&shell.window, [&shell] { return shell.lesson.runDepth() > 0; }, [&] {
            openEditor(shell);
            retype(shell, {F::minutes}, "90");
            press(shell, QStringLiteral("start"));
            started = true;
        });
        shell.click("a2");
        QVERIFY(started);
        QCOMPARE(shell.lesson.runDepth(), 0);
        QCOMPARE(shell.lesson.problem().minutes, 90);
        QCOMPARE(shell.find<QLineEdit>("Text1")->text(), QStringLiteral("0"));
    }

    // Full screen, the editor comes up over the scaled window and takes its keys.
    void fullScreen()
    {
        Shell shell;
        shell.window.presenter().enterFullScreen();
        QVERIFY(shell.window.presenter().fullScreen());
        openEditor(shell);
        retype(shell, {F::roadMetres}, "4500");
        retype(shell, {F::legTo, 2, 0}, "4500");
        retype(shell, {F::legTo, 2, 4}, "4500");
        press(shell, QStringLiteral("start"));
        QVERIFY(!editorOf(shell)->isVisible());
        QCOMPARE(shell.lesson.problem().roadMetres, Exact(4500));
        QVERIFY(shell.window.presenter().fullScreen());
    }
};

QTEST_MAIN(ProblemEditorTest)
#include "problem_editor_test.moc"
