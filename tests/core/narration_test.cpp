// What a screen reader is told: a sentence at each manual step and step
// back, the pause, the hidden trace and a run's start and end; an automatic
// run's steps no closer than a second apart, its end always; the panel's
// text alternative; every control's spoken name.

#include "harness.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/window/spoken_names.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

using namespace lesson;
using namespace lesson::test;

namespace {

const Command kNext = Command::of(CommandKind::next);
const Command kBack = Command::of(CommandKind::stepBack);

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

} // namespace

class NarrationTest : public QObject {
    Q_OBJECT
private slots:
    void manualStepsAndStepBack()
    {
        Harness h;
        std::string atTwelve, afterBack, panelAfterBack;
        h.atMinute(12, 1, [&] {
            atTwelve = h.view.scene.spoken.sentence;
            h.lesson.handle(kBack);
        });
        h.at([&] { return !atTwelve.empty() && h.minute() == 11; }, [&] {
            afterBack = h.view.scene.spoken.sentence;
            panelAfterBack = h.view.scene.spoken.panel;
        });
        h.autoNext = true;
        h.lesson.handle(Command::scenario(Scenario::asanBusManual));
        QCOMPARE(atTwelve, std::string("12分　Ａさん 3400 m　バス 2400 m"));
        QCOMPARE(afterBack, std::string("1分戻りました。　11分　Ａさん 3450 m　バス 2200 m"));
        QVERIFY2(contains(panelAfterBack, "Ａさんの線、0分 4000 mから11分 3450 mまで。"), panelAfterBack.c_str());
        QVERIFY2(contains(panelAfterBack, "バスの線、0分 0 mから11分 2200 mまで。"), panelAfterBack.c_str());
        QVERIFY(contains(panelAfterBack, "いま11分。"));
        // The first sentence says the run's start with its first step, the
        // last its end; each manual step was said on its own.
        const auto &said = h.view.sentences;
        QVERIFY(said.size() >= 82);
        QCOMPARE(said.front().sentence, std::string("Ａさんとバス、手動で始めます。「次」で1分進みます。　0分　Ａさん 4000 m　バス 0 m"));
        QVERIFY2(said.back().sentence == "80分　Ａさん 0 m　バス 4000 m　Ａさんとバス、終わりました。",
                 said.back().sentence.c_str());
        // After the run, the panel says the whole lines and no minute.
        const std::string &panel = h.view.scene.spoken.panel;
        QVERIFY2(contains(panel, "Ａさんの線、0分 4000 mから80分 0 mまで。"), panel.c_str());
        QVERIFY(!contains(panel, "いま"));
    }

    // B-san stands at the park before minute 10 and where minute 63 left him after.
    void moverStandsBeforeAndAfterItsTrip()
    {
        const Problem problem = designedProblem();
        Narration narration;
        QCOMPARE(narration.stepSentence(problem, Scenario::asanBsanManual, 5), std::string("5分　Ａさん 3750 m　Ｂさん 4000 m"));
        QCOMPARE(narration.stepSentence(problem, Scenario::asanBsanManual, 30), std::string("30分　Ａさん 2500 m　Ｂさん 2500 m"));
        QCOMPARE(narration.stepSentence(problem, Scenario::asanBsanManual, 70), std::string("70分　Ａさん 500 m　Ｂさん 25 m"));
    }

    void namesComeFromTheProblem()
    {
        Harness h;
        Problem problem = designedProblem();
        problem.movers[0].name = "兄";
        problem.movers[2].name = "車";
        h.lesson.useProblem(problem);
        h.atMinute(1, 1, [&] { h.lesson.handle(Command::of(CommandKind::quit)); });
        h.autoNext = true;
        h.lesson.handle(Command::scenario(Scenario::asanBusManual));
        const auto &said = h.view.sentences;
        QVERIFY(said.size() >= 2);
        // Minute 0 of a manual run passes unheld: it is said with minute 1.
        QVERIFY2(said[said.size() - 2].sentence ==
                     "兄と車、手動で始めます。「次」で1分進みます。　0分　兄 4000 m　車 0 m　1分　兄 3950 m　車 200 m",
                 said[said.size() - 2].sentence.c_str());
        QCOMPARE(said.back().sentence, std::string("兄と車、終わりました。"));
    }

    void pauseAndHiddenTrace()
    {
        Harness h("100");
        std::string paused, hidden, hiddenPanel, shown, resumed;
        h.atMinute(3, 1, [&] {
            h.lesson.handle(Command::of(CommandKind::togglePause));
            paused = h.view.scene.spoken.sentence;
            h.lesson.handle(Command::of(CommandKind::toggleTrace));
            hidden = h.view.scene.spoken.sentence;
            hiddenPanel = h.view.scene.spoken.panel;
            h.lesson.handle(Command::of(CommandKind::toggleTrace));
            shown = h.view.scene.spoken.sentence;
            h.lesson.handle(Command::of(CommandKind::togglePause));
            resumed = h.view.scene.spoken.sentence;
        });
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QCOMPARE(paused, std::string("一時停止。"));
        QCOMPARE(hidden, std::string("グラフを隠しました。"));
        QVERIFY2(contains(hiddenPanel, "線は隠しています。") && contains(hiddenPanel, "一時停止中"), hiddenPanel.c_str());
        QCOMPARE(shown, std::string("グラフを表示しました。"));
        QCOMPARE(resumed, std::string("再開。"));
    }

    // A meeting revealed with M is said as its readout reads.
    void meetingRevealed()
    {
        Harness h;
        h.lesson.handle(Command::scenario(Scenario::asanBsanAutomatic));
        h.lesson.handle(Command::of(CommandKind::revealMeeting));
        QCOMPARE(h.view.scene.spoken.sentence, std::string("ＡさんとＢさん　1回目　30分　2500 m。"));
    }

    // At 100 ms a minute, 81 steps take 8 seconds: a sentence a second at
    // most, and the end with the last step, said at once.
    void automaticRunAtMostOneASecond()
    {
        Harness h("100");
        std::vector<std::uint32_t> ticks;
        int lastCount = 0;
        h.at([&] {
            if (h.view.scene.spoken.sentences != lastCount) {
                lastCount = h.view.scene.spoken.sentences;
                ticks.push_back(h.pump.now);
            }
            return false;
        }, [] {});
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        for (std::size_t i = 1; i < ticks.size(); ++i)
            QVERIFY(ticks[i] - ticks[i - 1] >= Narration::kAutomaticGapMs);
        QVERIFY(ticks.size() >= 7 && ticks.size() <= 10);
        // The last step is said, on its own if a second had passed, else with the end.
        const auto &said = h.view.sentences;
        const std::string last = said.back().sentence, before = said[said.size() - 2].sentence;
        QVERIFY2(last == "80分　Ａさん 0 m　Ａさん、終わりました。" ||
                     (last == "Ａさん、終わりました。" && before == "80分　Ａさん 0 m"),
                 last.c_str());
    }

    // While a run steps on its own, the panel's text follows it no more
    // often than its sentences, yet never more than a second behind; the
    // run's end writes it whole.
    void automaticPanelTextAtMostOneASecond_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::newRow("10 ms a minute") << "10";
        QTest::newRow("100 ms a minute") << "100";
        QTest::newRow("a second a minute") << "1000";
    }
    void automaticPanelTextAtMostOneASecond()
    {
        QFETCH(QString, speed);
        Harness h(speed.toStdString());
        const int msPerMinute = speed.toInt();
        int writes = 0, worstBehind = 0;
        std::string last;
        h.at([&] {
            const std::string &panel = h.view.scene.spoken.panel;
            if (panel != last) {
                last = panel;
                ++writes;
            }
            // Not yet saying a minute, it is behind from minute 0.
            const std::size_t at = panel.find("いま");
            const int said = at == std::string::npos ? 0 : std::atoi(panel.c_str() + at + std::strlen("いま"));
            if (h.depth() > 0)
                worstBehind = std::max(worstBehind, h.minute() - said);
            return false;
        }, [] {});
        h.lesson.handle(Command::scenario(Scenario::asanAutomatic));
        QVERIFY2(worstBehind * msPerMinute <= int(Narration::kAutomaticGapMs) + msPerMinute,
                 QByteArray::number(worstBehind));
        if (msPerMinute >= int(Narration::kAutomaticGapMs))
            QCOMPARE(worstBehind, 0);
        QVERIFY(writes <= 81 * msPerMinute / int(Narration::kAutomaticGapMs) + 3);
        const std::string &panel = h.view.scene.spoken.panel;
        QVERIFY2(contains(panel, "Ａさんの線、0分 4000 mから80分 0 mまで。"), panel.c_str());
        QVERIFY(!contains(panel, "いま"));
    }

    void panelSaysTheChecks()
    {
        Harness h;
        h.setCheck(Check::positionGuides, true);
        const std::string &panel = h.view.scene.spoken.panel;
        QVERIFY2(contains(panel, "横軸は時間、0分から80分。縦軸は駅からの道のり、0 mから4000 m。"), panel.c_str());
        QVERIFY2(contains(panel, "線はありません。"), panel.c_str());
        QVERIFY2(contains(panel, "表示：グラフ、位置。表示なし：シミュレーション、位置の値、時間、時間の値。"), panel.c_str());
    }

    void everyControlHasOneName()
    {
        std::set<std::string> names;
        for (const ControlEntry &control : LessonLayout::controls()) {
            const char *name = spokenName(control.name);
            QVERIFY2(name && *name, control.name);
            QVERIFY2(names.insert(name).second, name);
        }
        QVERIFY(spokenName(LessonLayout::runLimitNotice().button.name));
        QCOMPARE(spokenNames().size(), LessonLayout::controls().size() + 1);
    }
};

QTEST_GUILESS_MAIN(NarrationTest)
#include "narration_test.moc"
