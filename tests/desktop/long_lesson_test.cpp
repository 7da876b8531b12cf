// A whole day's ink on the window: every stroke kept, and what is painted
// again where ink is taken back, done again, cleared or shown is what
// painting the whole drawing again gives, in the window and full screen.

#include "shell_fixture.h"

#include "desktop/presenter_screen.h"

#include <QFile>
#include <QLabel>

#include <sys/resource.h>

using namespace lesson;
using namespace lesson::test;

namespace {

// Stroke k, of `points` pen points: a scribble at a place of its own in the
// panel's upper part.
void scribble(Lesson &lesson, int k, int points)
{
    const float x = float(20 + (k * 37) % 600), y = float(20 + (k * 53) % 360);
    lesson.handle(Command::pen(CommandKind::penPressed, {x, y}));
    for (int i = 1; i < points; ++i)
        lesson.handle(Command::pen(CommandKind::penMoved, {x + float((i * 7) % 40), y + float((i * 3) % 30)}));
    lesson.handle(Command::of(CommandKind::penReleased));
}

const Command kUndo = Command::of(CommandKind::undoInk);
const Command kRedo = Command::of(CommandKind::redoInk);
const Command kClear = Command::of(CommandKind::clearInk);
const Command kHide = Command::of(CommandKind::toggleTrace);

QString drawnAt(const Shell &shell, QPoint at) { return hex(rgb(shell.window.surface()->drawing(), at)); }

} // namespace

class LongLessonTest : public QObject {
    Q_OBJECT
private slots:
    // 20,000 strokes of 50 points and 2,000 of 500, with no run or reset:
    // all kept, cleared at once and brought back at once.
    void aWholeDaysStrokesAreAllKept()
    {
        Shell shell;
        shell.lesson.handle(Command::of(CommandKind::toggleMemo));
        shell.lesson.handle(Command::of(CommandKind::choosePen, 1)); // green, alone below the rest
        shell.lesson.handle(Command::pen(CommandKind::penPressed, {100, 440}));
        shell.lesson.handle(Command::pen(CommandKind::penMoved, {300, 440}));
        shell.lesson.handle(Command::of(CommandKind::penReleased));
        shell.lesson.handle(Command::of(CommandKind::choosePen, 0));
        for (int k = 0; k < 20000; ++k)
            scribble(shell.lesson, k, 50);
        for (int k = 0; k < 2000; ++k)
            scribble(shell.lesson, k, 500);
        QCOMPARE(shell.lesson.drawing().shownStrokes().size(), std::size_t(22001));
        const QPoint first(200, 440), late(20, 20);
        QCOMPARE(drawnAt(shell, first), QString("#00FF00"));
        QCOMPARE(drawnAt(shell, late), QString("#FF0000"));
        shell.lesson.handle(kClear);
        QCOMPARE(drawnAt(shell, first), QString("#FFFF00"));
        QCOMPARE(drawnAt(shell, late), QString("#FFFF00"));
        shell.lesson.handle(kUndo);
        QCOMPARE(shell.lesson.drawing().shownStrokes().size(), std::size_t(22001));
        QCOMPARE(drawnAt(shell, first), QString("#00FF00"));
        QCOMPARE(drawnAt(shell, late), QString("#FF0000"));
    }

    // Pens, erasers and the trace overlapping; each step painted only where
    // it changed leaves the drawing that painting it all again would, at the
    // window's scale and at the full screen's kept beside it.
    void partsPaintedAgainMatchTheWholePaintedAgain_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("window") << false;
        QTest::newRow("full screen") << true;
    }
    void partsPaintedAgainMatchTheWholePaintedAgain()
    {
        QFETCH(bool, fullScreen);
        Shell shell;
        shell.setSpeed("0");
        shell.click("abus1");
        if (fullScreen)
            shell.window.presenter().enterFullScreen();
        shell.lesson.handle(Command::of(CommandKind::toggleMemo));
        for (int k = 0; k < 60; ++k) {
            shell.lesson.handle(Command::of(CommandKind::choosePen, k % 8));
            scribble(shell.lesson, k * 7, 20);
            if (k == 30)
                shell.lesson.handle(kHide);
            if (k == 45)
                shell.lesson.handle(kHide);
        }
        const auto matchesTheWhole = [&shell] {
            const QImage parts = shell.window.surface()->drawing().copy();
            shell.lesson.drawing().repaint();
            return shell.window.surface()->drawing() == parts;
        };
        for (const Command &step : {kUndo, kUndo, kRedo, kUndo, kClear, kUndo, kHide, kUndo, kHide, kRedo}) {
            shell.lesson.handle(step);
            QVERIFY(matchesTheWhole());
        }
        if (fullScreen) {
            shell.window.presenter().leaveFullScreen();
            QVERIFY(matchesTheWhole());
        }
    }

    // Where memory can be had no more, the lesson stops there: what is
    // drawn stays, nothing more is taken, and the teacher is told why.
    // The process's address space is held to a little more than it uses,
    // so that the drawing runs out of it; the sanitizers' shadow memory
    // would not fit under such a limit.
    void withNoMemoryLeftTheLessonStopsAndTheDrawingStays()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address space cannot be held small under AddressSanitizer");
#else
        Shell shell;
        shell.window.send(Command::of(CommandKind::toggleMemo));
        const auto pen = [&](CommandKind kind, float x, float y) { shell.window.send(Command::pen(kind, {x, y})); };
        pen(CommandKind::penPressed, 100, 440);
        pen(CommandKind::penMoved, 300, 440);
        pen(CommandKind::penReleased, 0, 0);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_AS, &limit), 0);
        const rlimit original = limit;
        // What the process holds now, from its status.
        QFile status("/proc/self/status");
        QVERIFY(status.open(QIODevice::ReadOnly));
        QByteArray line;
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("VmSize:"))
                line = l;
        QVERIFY(!line.isEmpty());
        const rlim_t used = rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
        limit.rlim_cur = used + 64 * 1024 * 1024;
        QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
        int strokes = 0;
        for (; strokes < 2000000 && !shell.window.stopped(); ++strokes) {
            const float x = float(20 + (strokes * 37) % 600), y = float(20 + (strokes * 53) % 360);
            pen(CommandKind::penPressed, x, y);
            for (int i = 1; i < 50 && !shell.window.stopped(); ++i)
                pen(CommandKind::penMoved, x + float((i * 7) % 40), y + float((i * 3) % 30));
            pen(CommandKind::penReleased, 0, 0);
        }
        QCOMPARE(setrlimit(RLIMIT_AS, &original), 0);
        QVERIFY2(shell.window.stopped(), "the drawing never ran out of memory");
        const std::size_t kept = shell.lesson.drawing().shownStrokes().size();
        QVERIFY(kept > 1);
        auto *bar = shell.find<QLabel>("stopped");
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->text(), QString::fromUtf8(kOutOfMemoryNotice));
        QVERIFY(shell.window.isVisible());
        QCOMPARE(drawnAt(shell, QPoint(200, 440)), QString("#FF0000"));
        // Nothing more is taken.
        shell.window.send(Command::of(CommandKind::clearInk));
        QCOMPARE(shell.lesson.drawing().shownStrokes().size(), kept);
        QVERIFY(shell.lesson.quitting());
#endif
    }
};

QTEST_MAIN(LongLessonTest)
#include "long_lesson_test.moc"
