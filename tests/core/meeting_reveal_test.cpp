// Where and when the lines meet, revealed one by one with M, for the
// lesson's own problem and for problems a teacher writes; and each line's
// 式 beside its name on L's second press.

#include "harness.h"
#include "lesson/base/graph_scale.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/scenario/meeting_reveal.h"
#include "lesson/window/layout.h"

#include <QTest>

#include <string>
#include <vector>

using namespace lesson;
using namespace lesson::test;

namespace {

const Command kReveal = Command::of(CommandKind::revealMeeting);
const Command kNames = Command::of(CommandKind::toggleLineNames);

Leg move(int speed, int to) { return {Leg::Kind::move, speed, to, 0, false}; }
Leg stay(int minutes) { return {Leg::Kind::stay, 0, 0, minutes, false}; }
Mover mover(std::string name, int minute, int metres, std::vector<Leg> legs)
{
    return {std::move(name), minute, metres, std::move(legs)};
}

// A teacher's problem on the lesson's road and time axis: the walker and a
// second and third mover, run by the scenarios as Ｂさん's and the bus's.
Problem problemWith(Mover second, Mover third)
{
    Problem problem = designedProblem();
    problem.title = "先生の問題";
    problem.movers = {mover("Ａさん", 0, 4000, {move(50, 0)}), std::move(second), std::move(third)};
    return problem;
}

struct Expected {
    double minute, metres;       // the mark's centre, as the graph scales them
    double toMinute, toMetres;   // a stretch's end; else the same
    std::string readout;
};

struct Case {
    const char *name;
    Problem problem;
    Scenario scenario;
    std::vector<Expected> meetings;
};

std::vector<Case> cases()
{
    const Problem designed = designedProblem();
    return {
        {"the lesson's own: Ａさん and Ｂさん", designed, Scenario::asanBsanAutomatic,
         {{30, 2500, 30, 2500, "ＡさんとＢさん　1回目\n30分　2500 m"}}},
        {"the lesson's own: Ａさん and the bus, three times", designed, Scenario::asanBusAutomatic,
         {{16, 3200, 16, 3200, "Ａさんとバス　1回目\n16分　3200 m"},
          {40, 2000, 40, 2000, "Ａさんとバス　2回目\n40分　2000 m"},
          {64, 800, 64, 800, "Ａさんとバス　3回目\n64分　800 m"}}},
        {"caught up from behind between whole minutes",
         problemWith(mover("Ｂさん", 7, 4000, {move(70, 0)}), mover("バス", 0, 0, {stay(80)})),
         Scenario::asanBsanAutomatic,
         {{24.5, 2775, 24.5, 2775, "ＡさんとＢさん　1回目\n24分30秒（49/2 分）　2775 m"}}},
        {"head-on, at a third of a minute and a third of a metre",
         problemWith(mover("Ｂさん", 0, 4000, {stay(80)}), mover("バス", 0, 0, {move(70, 4000)})),
         Scenario::asanBusAutomatic,
         {{100.0 / 3, 4000 - 50 * 100.0 / 3, 100.0 / 3, 4000 - 50 * 100.0 / 3,
           "Ａさんとバス　1回目\n33分20秒（100/3 分）　2333 1/3 m"}}},
        {"reaching one that stands still",
         problemWith(mover("Ｂさん", 0, 1234, {stay(80)}), mover("バス", 0, 0, {stay(80)})),
         Scenario::asanBsanAutomatic,
         {{55.32, 1234, 55.32, 1234, "ＡさんとＢさん　1回目\n55分19.2秒（1383/25 分）　1234 m"}}},
        {"a stretch walked together, then passed at the station",
         problemWith(mover("Ｂさん", 20, 3000, {move(50, 2000), stay(20), move(100, 0)}),
                     mover("バス", 0, 0, {stay(80)})),
         Scenario::asanBsanAutomatic,
         // Together from 20 to 40; Ｂさん waits until 60 and runs to the
         // station at 80, which Ａさん reaches at 80 too.
         {{20, 3000, 40, 2000, "ＡさんとＢさん　1回目\n20分から40分まで\n3000 mから2000 mまで（並んで進む）"},
          {80, 0, 80, 0, "ＡさんとＢさん　2回目\n80分　0 m"}}},
    };
}

struct Box {
    float x, y, w, h;
    bool meets(const Box &o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
Box boxOf(const ItemShown &item) { return {item.at.x, item.at.y, item.to.x - item.at.x, item.to.y - item.at.y}; }

int shownReadouts(const Scene &scene)
{
    int shown = 0;
    for (int i = 0; i < kMeetingSlots; ++i)
        shown += scene[MeetingReadout{i}].visible ? 1 : 0;
    return shown;
}

} // namespace

class MeetingRevealTest : public QObject {
    Q_OBJECT

private slots:
    // Each problem's meetings, pressed out one by one after the run: each
    // mark on its crossing, each readout in time order with its exact time
    // and place; one press more hides them all.
    void everyMeetingOfEveryProblem()
    {
        for (const Case &c : cases()) {
            Harness h;
            h.lesson.useProblem(c.problem);
            for (const Check check : {Check::timeValue, Check::distanceValues})
                h.setCheck(check, true);
            h.lesson.handle(Command::scenario(c.scenario));
            const graph::Scale scale{double(c.problem.minutes), c.problem.roadMetres.convert_to<double>()};
            const Scene &scene = h.lesson.scene();
            for (std::size_t n = 0; n < c.meetings.size(); ++n) {
                h.lesson.handle(kReveal);
                QVERIFY2(shownReadouts(scene) == int(n + 1), c.name);
                const Expected &e = c.meetings[n];
                const ItemShown &mark = scene[MeetingMark{int(n)}];
                const ItemShown &readout = scene[MeetingReadout{int(n)}];
                QVERIFY2(mark.visible, c.name);
                QCOMPARE(QString::fromStdString(readout.text), QString::fromStdString(e.readout));
                QVERIFY2(std::abs(mark.at.x - scale.x(e.minute)) < 0.01f &&
                             std::abs(mark.at.y - scale.y(e.metres)) < 0.01f, c.name);
                QVERIFY2(std::abs(mark.to.x - scale.x(e.toMinute)) < 0.01f &&
                             std::abs(mark.to.y - scale.y(e.toMetres)) < 0.01f, c.name);
            }
            // No readout covers a ring, a value box, or leaves the panel.
            for (std::size_t n = 0; n < c.meetings.size(); ++n) {
                const Box readout = boxOf(scene[MeetingReadout{int(n)}]);
                QVERIFY2(readout.x >= 0 && readout.y >= 0 && readout.x + readout.w <= graph::kPanelWidth &&
                             readout.y + readout.h <= graph::kPanelHeight, c.name);
                for (const TextBox box : {TextBox::timeValue, TextBox::distance, TextBox::secondDistance}) {
                    const Rect size = LessonLayout::findControl(LessonLayout::name(box))->rect;
                    QVERIFY2(!readout.meets({scene[box].at.x, scene[box].at.y, float(size.w), float(size.h)}),
                             c.name);
                }
                for (std::size_t m = 0; m < c.meetings.size(); ++m) {
                    const ItemShown &mark = scene[MeetingMark{int(m)}];
                    const float r = MeetingLook::kMarkRadius + MeetingLook::kMarkWidth;
                    for (const PointF centre : {mark.at, mark.to})
                        QVERIFY2(!readout.meets({centre.x - r, centre.y - r, 2 * r, 2 * r}), c.name);
                }
            }
            h.lesson.handle(kReveal);
            QVERIFY2(shownReadouts(scene) == 0 && !scene[MeetingMark{0}].visible, c.name);
        }
    }

    // Never before its minute: while the run waits at 15 nothing is given;
    // at 40 two meetings are drawn, and the third only at 64. With none
    // left to reveal, M hides them all. The reset keeps none shown.
    void revealedOnlyOnceDrawn()
    {
        Harness h;
        const Scene &scene = h.lesson.scene();
        std::vector<int> shown;
        const auto press = [&] {
            h.lesson.handle(kReveal);
            shown.push_back(shownReadouts(scene));
        };
        h.atMinute(15, 1, [&] { press(); });
        h.atMinute(16, 1, [&] { press(); });
        h.atMinute(40, 1, [&] { press(); press(); });
        h.atMinute(64, 1, [&] { press(); press(); press(); press(); });
        h.atMinute(70, 1, [&] {
            press();
            h.lesson.handle(Command::of(CommandKind::reset));
            shown.push_back(shownReadouts(scene));
        });
        h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        QCOMPARE(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 0, 1, 0}));
        // Between whole minutes: given once the minute after it is drawn.
        Harness between;
        between.lesson.useProblem(
            problemWith(mover("Ｂさん", 0, 4000, {stay(80)}), mover("バス", 0, 0, {move(70, 4000)})));
        std::vector<int> betweenShown;
        for (const int minute : {33, 34}) {
            between.atMinute(minute, 1, [&] {
                between.lesson.handle(kReveal);
                betweenShown.push_back(shownReadouts(between.lesson.scene()));
            });
        }
        between.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        QCOMPARE(betweenShown, (std::vector<int>{0, 1}));
        // Stepping back past a meeting's minute takes its mark away.
        Harness back;
        const Scene &backScene = back.lesson.scene();
        std::vector<int> backShown;
        bool stepped = false;
        back.atMinute(41, 1, [&] {
            back.lesson.handle(kReveal);
            back.lesson.handle(kReveal);
            backShown.push_back(shownReadouts(backScene));
            back.lesson.handle(Command::of(CommandKind::stepBack));
            back.lesson.handle(Command::of(CommandKind::stepBack));
            stepped = true;
        });
        back.at([&] { return stepped && back.minute() == 39; }, [&] { backShown.push_back(shownReadouts(backScene)); });
        back.at([&] { return stepped && back.minute() == 40; }, [&] { backShown.push_back(shownReadouts(backScene)); });
        back.autoNext = true;
        back.lesson.handle(Command::scenario(Scenario::asanBusManual));
        QCOMPARE(backShown, (std::vector<int>{2, 1, 2}));
    }

    // Hidden with the trace, so that the class predicts first; a new run
    // starts with none shown.
    void hiddenWithTheTraceAndByANewRun()
    {
        Harness h;
        const Scene &scene = h.lesson.scene();
        h.lesson.handle(Command::scenario(Scenario::asanBsanAutomatic));
        h.lesson.handle(kReveal);
        QVERIFY(scene[MeetingMark{0}].visible);
        h.lesson.handle(Command::of(CommandKind::toggleTrace));
        QVERIFY(!scene[MeetingMark{0}].visible && shownReadouts(scene) == 0);
        h.lesson.handle(Command::of(CommandKind::toggleTrace));
        QVERIFY(scene[MeetingMark{0}].visible);
        h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        QCOMPARE(shownReadouts(scene), 0);
    }

    // L: names, then names with each line's 式 of the leg at its head, then
    // neither. The 式 stands beside its name, inside the panel.
    void lineEquationsOnTheSecondPress()
    {
        Harness h;
        const Scene &scene = h.lesson.scene();
        h.lesson.handle(Command::scenario(Scenario::asanBusAutomatic));
        h.lesson.handle(kNames);
        QVERIFY(scene[HeadLabel{Figure::asan}].visible && !scene[HeadEquation{Figure::asan}].visible);
        h.lesson.handle(kNames);
        const ItemShown &asan = scene[HeadEquation{Figure::asan}], &bus = scene[HeadEquation{Figure::bus}];
        QVERIFY(asan.visible && bus.visible && !scene[HeadEquation{Figure::bsan}].visible);
        QCOMPARE(QString::fromStdString(asan.text), QStringLiteral("y = −50x + 4000（0 ≦ x ≦ 80）"));
        QCOMPARE(QString::fromStdString(bus.text), QStringLiteral("y = 200x − 12000（60 ≦ x ≦ 80）"));
        for (const Figure figure : {Figure::asan, Figure::bus}) {
            const Box equation = boxOf(scene[HeadEquation{figure}]);
            const ItemShown &name = scene[HeadLabel{figure}];
            QVERIFY(!equation.meets({name.at.x, name.at.y, 26, kHeadLabelHeight}));
            QVERIFY(equation.x >= 66 && equation.y >= 0 && equation.x + equation.w <= graph::kPanelWidth &&
                    equation.y + equation.h <= graph::kPanelHeight);
        }
        // Where the bus stands at the park, y is a constant.
        Harness standing;
        standing.atMinute(25, 1, [&] {
            standing.lesson.handle(kNames);
            standing.lesson.handle(kNames);
            QCOMPARE(QString::fromStdString(standing.lesson.scene()[HeadEquation{Figure::bus}].text),
                     QStringLiteral("y = 4000（20 ≦ x ≦ 30）"));
        });
        standing.lesson.handle(Command::scenario(Scenario::busAutomatic));
        h.lesson.handle(kNames);
        QVERIFY(!scene[HeadLabel{Figure::asan}].visible && !scene[HeadEquation{Figure::asan}].visible);
    }
};

QTEST_GUILESS_MAIN(MeetingRevealTest)
#include "meeting_reveal_test.moc"
