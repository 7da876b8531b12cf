// Taps of several fingers on the panel: what each finger coming down is,
// and what the last one's lifting asks of the lesson.

#include "lesson/memo/finger_taps.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace lesson;

namespace {

using Down = FingerTaps::Down;

// One finger's event: down, moved or lifted, at a time.
struct Touch {
    enum Kind { down, move, up } kind;
    int id;
    // Not passed on for a lift, so the tables write `{}` there.
    PointF at;
    // Passed on for a down and a lift only: a move's time merely shows the reader where it falls
    // in the sequence.
    double ms;
};

// `downs` gets one answer for each finger coming down, in order; `commands` gets an entry only for
// a lift that returned a command, so an empty list means that nothing was asked of the lesson.
struct Played {
    std::vector<Down> downs;
    std::vector<CommandKind> commands;
};

Played play(const std::vector<Touch> &touches)
{
    // A new recogniser for each call, so no finger stays down from one case to the next. What must
    // carry over from one gesture to another has to stand in a single list of touches.
    FingerTaps taps;
    Played played;
    for (const Touch &t : touches) {
        if (t.kind == Touch::down)
            played.downs.push_back(taps.fingerDown(t.id, t.at, t.ms));
        else if (t.kind == Touch::move)
            taps.fingerMoved(t.id, t.at);
        else if (const std::optional<CommandKind> command = taps.fingerUp(t.id, t.ms))
            played.commands.push_back(*command);
    }
    return played;
}

} // namespace

class FingerTapsTest : public QObject {
    Q_OBJECT
private slots:
    void taps()
    {
        const auto D = Touch::down, M = Touch::move, U = Touch::up;
        const CommandKind undo = CommandKind::undoInk, redo = CommandKind::redoInk;
        struct Case {
            const char *name;
            std::vector<Touch> touches;
            std::vector<Down> downs;
            std::vector<CommandKind> commands;
        };
        // The accepted and refused cases bracket the limits without stating them. A first finger
        // that slid by (4, 2) still taps, one that drew 50 pixels, from (100, 100) to (140, 130),
        // does not, nor does a slide of 30 during the tap. Last lifts at 99 and 130 ms give a
        // command, one at 520 ms gives none.
        const std::vector<Case> cases = {
            {"two fingers undo, the first one's stroke dropped",
             {{D, 1, {100, 100}, 0}, {M, 1, {104, 102}, 10}, {D, 2, {150, 100}, 30}, {U, 1, {}, 120}, {U, 2, {}, 130}},
             {Down::draws, Down::tapDropsStroke},
             {undo}},
            {"three fingers redo",
             {{D, 1, {100, 100}, 0}, {D, 2, {150, 100}, 5}, {D, 3, {200, 100}, 9}, {U, 2, {}, 90}, {U, 1, {}, 95},
              {U, 3, {}, 99}},
             {Down::draws, Down::tapDropsStroke, Down::inTap},
             {redo}},
            // The fault a class saw: the stroke dropped and the one before undone.
            {"a second finger after the first has drawn 50 pixels is no tap",
             {{D, 1, {100, 100}, 0}, {M, 1, {130, 120}, 40}, {M, 1, {140, 130}, 60}, {D, 2, {300, 300}, 80},
              {U, 2, {}, 150}, {M, 1, {160, 140}, 170}, {U, 1, {}, 200}},
             {Down::draws, Down::notTap},
             {}},
            {"nor is a third finger while it still draws",
             {{D, 1, {100, 100}, 0}, {M, 1, {150, 100}, 40}, {D, 2, {300, 300}, 80}, {U, 2, {}, 100},
              {D, 3, {300, 300}, 120}, {U, 3, {}, 140}, {U, 1, {}, 200}},
             {Down::draws, Down::notTap, Down::notTap},
             {}},
            {"all fingers lifted, the next two tap again",
             {{D, 1, {100, 100}, 0}, {M, 1, {150, 100}, 40}, {D, 2, {300, 300}, 80}, {U, 2, {}, 100}, {U, 1, {}, 200},
              {D, 1, {100, 100}, 300}, {D, 2, {150, 100}, 310}, {U, 1, {}, 400}, {U, 2, {}, 410}},
             {Down::draws, Down::notTap, Down::draws, Down::tapDropsStroke},
             {undo}},
            {"fingers that move during the tap pinch: no tap",
             {{D, 1, {100, 100}, 0}, {D, 2, {150, 100}, 10}, {M, 2, {180, 100}, 50}, {U, 1, {}, 100}, {U, 2, {}, 110}},
             {Down::draws, Down::tapDropsStroke},
             {}},
            {"fingers held half a second: no tap",
             {{D, 1, {100, 100}, 0}, {D, 2, {150, 100}, 10}, {U, 1, {}, 400}, {U, 2, {}, 520}},
             {Down::draws, Down::tapDropsStroke},
             {}},
        };
        for (const Case &c : cases) {
            const Played played = play(c.touches);
            // The whole vectors are compared, so an answer too many or out of order fails too. A
            // failed check leaves the function, and the cases after it do not run; the name tells
            // which one failed.
            QVERIFY2(played.downs == c.downs, c.name);
            QVERIFY2(played.commands == c.commands, c.name);
        }
    }
};

// No application object is needed, as the touches are plain values. The moc file must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(FingerTapsTest)
#include "finger_taps_test.moc"
