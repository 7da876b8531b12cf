/*
 * Checks the problem layer without a window: the file and link readers, the writer, trips worked
 * out from movers, meetings between trips, and the texts and grid steps made from their numbers.
 * Movers, either read from a file or built by the small helpers below, become trips cut at a time
 * axis, and the trips go on to the meeting and equation checks. Numbers are compared as exact
 * fractions, so thirds and elevenths need no tolerance. The table-driven tests pair a _data slot
 * with the slot of the same name, and the column names must match those fetched. The tests share
 * no changing state, so their order does not matter.
 */
#include "lesson/problem/designed_problem.h"
#include "lesson/problem/meetings.h"
#include "lesson/problem/problem_format.h"
#include "lesson/problem/problem_link.h"
#include "designed_motion.h"

#include <QTest>


using namespace lesson;
using namespace lesson::test;

namespace {

// The lesson's own file as the program holds it.
std::string designedFile() { return std::string(designedProblemFile()); }

// Takes numerator and denominator, so an expected 63⅓ is written ex(190, 3) and must match
// exactly.
Exact ex(std::int64_t n, std::int64_t d = 1) { return Exact(n, d); }

// A meeting at one instant: beginning and end coincide in both minute and metres. A stretch spent
// together is written out in full instead, as {10, 30, 500, 1500}.
Meeting at(const Exact &minute, const Exact &metres) { return {minute, minute, metres, metres}; }

// The second number is the place on the road where the leg ends, not the distance covered: after
// move(60, 3600), a move(60, 0) would go all the way back.
Leg move(std::int64_t speed, std::int64_t to) { return {Leg::Kind::move, ex(speed), ex(to), {}, false}; }
Leg stay(std::int64_t minutes) { return {Leg::Kind::stay, {}, {}, ex(minutes), false}; }

// The axis of 80 minutes matters even where a row does not name it, because whatever a trip would
// do after that minute is cut off.
Trip trip(std::int64_t startMinute, std::int64_t startMetres, std::vector<Leg> legs, int axis = 80)
{
    return tripOf({"人", ex(startMinute), ex(startMetres), std::move(legs)}, axis);
}

// A small valid file with `patch` spliced in place of the first mover.
std::string fileWithMover(const std::string &mover)
{
    // The mover goes in as raw text, so a caller can pass nothing, several movers or broken JSON.
    // The road of 3600 m and the axis of 60 minutes are the bounds that the refusal messages below
    // quote.
    return R"({"format": "linear-lesson problem", "version": 1,
      "road": {"metres": 3600, "top": "図書館", "bottom": "家"},
      "minutes": 60, "clock": "弟が出発してからの時間",
      "movers": [)" + mover + "]}";
}

} // namespace

// Qt Test keeps the table's columns as QVariant values, which need these types declared. The macro
// has to stand at global scope, before the columns that use them.
Q_DECLARE_METATYPE(Trip)
Q_DECLARE_METATYPE(std::vector<Meeting>)

class ProblemTest : public QObject {
    Q_OBJECT
private slots:
    // The lesson's own problem, read from its file, moves its three movers
    // exactly as the lesson's runs do, minute by minute.
    void designedProblemIsTheLesson()
    {
        const Problem problem = designedProblem();
        // Built at build time from the file: the same problem as reading it.
        QVERIFY(readProblem(designedFile()).problem == problem);
        QCOMPARE(problem.movers.size(), std::size_t(3));
        QCOMPARE(problem.minutes, 80);
        QCOMPARE(problem.topEnd, std::string("公園"));
        const Trip asan = tripOf(problem.movers[0], problem.minutes);
        const Trip bsan = tripOf(problem.movers[1], problem.minutes);
        const Trip bus = tripOf(problem.movers[2], problem.minutes);
        for (int minute = 0; minute <= 80; ++minute) {
            QCOMPARE(asan.metresAt(minute), std::optional<Exact>(asanAt(minute).metres));
            QCOMPARE(bus.metresAt(minute), std::optional<Exact>(busAt(minute).metres));
            // Outside its trip a mover has no place at all, rather than standing at its start or
            // end. The trip ends at 63⅓, so 63 is the last whole minute with a place and 64 has
            // none.
            if (minute >= 10 && minute <= 63)
                QCOMPARE(bsan.metresAt(minute), std::optional<Exact>(bsanAt(minute).metres));
            else
                QVERIFY2(!bsan.metresAt(minute), "B-san is on the road from minute 10 to 63⅓ only");
        }
        // 4000 m at 75 m a minute takes 160/3 minutes; added to the start at minute 10, that is
        // 190/3.
        QCOMPARE(bsan.end, ex(190, 3));
        // The graph's grid as the lesson draws it: every 1000 m and every 10 minutes.
        QCOMPARE(gridStep(problem.roadMetres, 400), ex(1000));
        QCOMPARE(gridStep(problem.minutes, 560), ex(10));
    }

    void gridSteps_data()
    {
        // A step's width on the screen is step × pixels / span. For 3600 m on 400 pixels, 1000 m
        // gives 111 pixels while 500 m would give under 56; the steps expected here lie from 67
        // pixels (2000 of 12000 m) to 140 (5 of 20 minutes).
        QTest::addColumn<int>("span");
        QTest::addColumn<double>("pixels");
        QTest::addColumn<int>("step");
        QTest::newRow("3600 m to the library") << 3600 << 400.0 << 1000;
        QTest::newRow("an 800 m race") << 800 << 400.0 << 200;
        QTest::newRow("a 12 km bus route") << 12000 << 400.0 << 2000;
        QTest::newRow("a 25 km bus route: 2.5 × 10ⁿ") << 25000 << 400.0 << 5000;
        QTest::newRow("an hour") << 60 << 560.0 << 10;
        QTest::newRow("20 minutes: whole minutes only") << 20 << 560.0 << 5;
        QTest::newRow("a school day") << 1440 << 560.0 << 200;
        QTest::newRow("250 m") << 250 << 400.0 << 50;
    }
    void gridSteps()
    {
        QFETCH(int, span);
        QFETCH(double, pixels);
        QFETCH(int, step);
        QCOMPARE(gridStep(span, pixels), ex(step));
    }

    // Meetings come in time order, exactly, of every kind a problem asks
    // about.
    void meetings_data()
    {
        QTest::addColumn<Trip>("first");
        QTest::addColumn<Trip>("second");
        QTest::addColumn<std::vector<Meeting>>("expected");
        const Problem designed = designedProblem();
        const Trip asan = tripOf(designed.movers[0], 80);
        const Trip bsan = tripOf(designed.movers[1], 80);
        const Trip bus = tripOf(designed.movers[2], 80);
        QTest::newRow("B-san catches A-san up at minute 30")
            << asan << bsan << std::vector<Meeting>{at(30, 2500)};
        // One meeting on each moving stretch of the bus: 200x = 4000 − 50x gives 16, −200x + 10000
        // = 4000 − 50x gives 40, and 200x − 12000 = 4000 − 50x gives 64.
        QTest::newRow("A-san meets the bus three times")
            << asan << bus << std::vector<Meeting>{at(16, 3200), at(40, 2000), at(64, 800)};
        // The first comes from 200x = 4750 − 75x, so x = 4750/275 = 190/11, which no decimal holds
        // exactly.
        QTest::newRow("B-san and the bus: 190/11, 42 and 670/11 minutes")
            << bsan << bus
            << std::vector<Meeting>{at(ex(190, 11), ex(38000, 11)), at(42, 1600), at(ex(670, 11), ex(2000, 11))};
        // At minute 12 the younger is 720 m ahead and the gap closes by 120 m a minute, so it
        // takes 6 minutes more.
        QTest::newRow("the older brother catches up 12 minutes later")
            << trip(0, 0, {move(60, 3600)}, 60) << trip(12, 0, {move(180, 3600)}, 60)
            << std::vector<Meeting>{at(18, 1080)};
        QTest::newRow("head-on, at a third of a metre")
            << trip(0, 0, {move(70, 1000)}) << trip(0, 1000, {move(80, 0)})
            << std::vector<Meeting>{at(ex(20, 3), ex(1400, 3))};
        // The first stands at 500 m from minute 5 to 25, and the second comes by at minute 10. A
        // standing piece has to be met like a moving one.
        QTest::newRow("reaching one that stands still")
            << trip(0, 0, {move(100, 500), stay(20)}) << trip(0, 1000, {move(50, 0)})
            << std::vector<Meeting>{at(10, 500)};
        // The first trip's own legs join at minute 20, inside the shared stretch. The result must
        // still be one meeting from 10 to 30, not two that touch at 20.
        QTest::newRow("going along together, then apart")
            << trip(0, 0, {move(50, 1000), move(50, 2000)}) << trip(10, 500, {move(50, 1500), move(100, 3500)})
            << std::vector<Meeting>{{10, 30, 500, 1500}};
        // Both reach 4000 m at minute 20, so the instant of arriving merges with the standing that
        // follows. It ends at 40, when the first trip's stay is over, though the other stands
        // until 50.
        QTest::newRow("arriving together, then standing together at the park")
            << trip(0, 0, {move(200, 4000), stay(20)}) << trip(10, 3000, {move(100, 4000), stay(30)})
            << std::vector<Meeting>{{20, 40, 4000, 4000}};
        // The first trip is over at minute 20 and the second begins at 30. A finished mover does
        // not go on standing where it stopped.
        QTest::newRow("never, though one passes where the other was")
            << trip(0, 0, {move(50, 1000)}) << trip(30, 0, {move(50, 1000)})
            << std::vector<Meeting>{};
        QTest::newRow("cut at the time axis: the meeting would be at 90 minutes")
            << trip(0, 0, {move(10, 900)}) << trip(0, 1800, {move(10, 0)})
            << std::vector<Meeting>{};
    }
    void meetings()
    {
        QFETCH(Trip, first);
        QFETCH(Trip, second);
        QFETCH(std::vector<Meeting>, expected);
        QCOMPARE(meetingsOf(first, second), expected);
        // Swapping the trips must change nothing, so the search may not depend on which one sets
        // off first.
        QCOMPARE(meetingsOf(second, first), expected);
    }

    void equations_data()
    {
        QTest::addColumn<Trip>("trip");
        QTest::addColumn<QStringList>("equations");
        const Problem designed = designedProblem();
        QTest::newRow("A-san") << tripOf(designed.movers[0], 80) << QStringList{"y = −50x + 4000（0 ≦ x ≦ 80）"};
        QTest::newRow("B-san, to 63⅓ minutes")
            << tripOf(designed.movers[1], 80) << QStringList{"y = −75x + 4750（10 ≦ x ≦ 190/3）"};
        // Standing gives a constant, y = 4000 or y = 0, and a term of zero is left out, as in y =
        // 200x.
        QTest::newRow("the bus")
            << tripOf(designed.movers[2], 80)
            << QStringList{"y = 200x（0 ≦ x ≦ 20）", "y = 4000（20 ≦ x ≦ 30）", "y = −200x + 10000（30 ≦ x ≦ 50）",
                           "y = 0（50 ≦ x ≦ 60）", "y = 200x − 12000（60 ≦ x ≦ 80）"};
        // 400 m at 200/3 m a minute takes 6 minutes, from 3 to 9. A fractional slope goes in
        // brackets and a slope of 1 is not written; the second line has 391 because 400 − 9 = 391.
        QTest::newRow("4 km an hour, a metre a minute")
            << trip(3, 0, {{Leg::Kind::move, ex(200, 3), ex(400), {}, true}, move(1, 401)})
            << QStringList{"y = (200/3)x − 200（3 ≦ x ≦ 9）", "y = x + 391（9 ≦ x ≦ 10）"};
    }
    void equations()
    {
        QFETCH(Trip, trip);
        QFETCH(QStringList, equations);
        QStringList actual;
        for (const TripPiece &piece : trip.pieces)
            actual << QString::fromStdString(equationText(piece));
        QCOMPARE(actual, equations);
    }

    void exactTexts()
    {
        // The third of a minute left over from 33 becomes 20 seconds; the fraction in brackets
        // appears only when the minutes are not whole.
        QCOMPARE(meetingTimeText(ex(100, 3)), std::string("33分20秒（100/3 分）"));
        QCOMPARE(meetingTimeText(ex(30)), std::string("30分"));
        QCOMPARE(metresText(ex(4000, 3)), std::string("1333 1/3 m"));
        QCOMPARE(minutesSecondsText(ex(100, 3)), std::string("33分20秒"));
        QCOMPARE(minutesSecondsText(ex(245, 16)), std::string("15分18.75秒"));
        QCOMPARE(minutesSecondsText(ex(1, 7)), std::string("0分8 4/7秒"));
        QCOMPARE(minutesSecondsText(ex(30)), std::string("30分"));
        QCOMPARE(fractionText(ex(100, 3)), std::string("100/3"));
        QCOMPARE(fractionText(ex(80)), std::string("80"));
        QCOMPARE(mixedText(ex(4000, 3)), std::string("1333 1/3"));
        // The whole part is cut towards zero and the sign written once, so −12.5 gives -12 1/2 and
        // not -13 1/2.
        QCOMPARE(mixedText(ex(-25, 2)), std::string("-12 1/2"));
        QCOMPARE(mixedText(ex(2500)), std::string("2500"));
    }

    // Digits written by blocks: a block's leading zeros kept inside the
    // number, none before it, whatever its sign and size.
    void longNumbersTexts()
    {
        const ExactInteger block = pow(ExactInteger(10), 18);
        QCOMPARE(integerText(0), std::string("0"));
        QCOMPARE(integerText(-block), "-1" + std::string(18, '0'));
        QCOMPARE(fractionText(Exact(0)), std::string("0"));
        QCOMPARE(fractionText(Exact(block - 1)), std::string(18, '9'));
        QCOMPARE(fractionText(Exact(block)), "1" + std::string(18, '0'));
        // The number is 10³⁶ + 7: a leading 1, a block of nothing but zeros, then a block holding
        // only 7, which needs 17 zeros before it.
        QCOMPARE(fractionText(Exact(ExactInteger(-(block * block + 7)))), "-1" + std::string(35, '0') + "7");
        QCOMPARE(fractionText(Exact(ExactInteger(1), ExactInteger(block * 10 + 3))), "1/1" + std::string(18, '0') + "3");
        // Half of 5 × 10¹⁸ + 1 is 25 followed by 17 zeros, with 1/2 left over, so the whole part
        // passes one block as well.
        QCOMPARE(mixedText(Exact(ExactInteger(-(block * 5 + 1)), ExactInteger(2))), "-25" + std::string(17, '0') + " 1/2");
    }

    // A file from outside is refused with what is wrong, and nothing is
    // taken from it.
    void refusals_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<QString>("says");
        // Left open inside its list of legs, so each row adds the legs and the closing brackets.
        // The mover starts at 0 m, which the rows about places rely on.
        const std::string brother = R"({"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [)";
        // One byte over the limit. Spaces alone are not JSON either, so this message means that
        // the size is looked at before parsing.
        QTest::newRow("too large") << std::string(ProblemLimits::kFileBytes + 1, ' ') << "大きすぎます";
        QTest::newRow("not JSON") << std::string("{\"format\": ") << "JSON として読めません";
        QTest::newRow("invalid UTF-8") << fileWithMover("{\"name\": \"\xff\"}") << "JSON として読めません";
        QTest::newRow("another format") << std::string(R"({"format": "x", "version": 1})") << "問題のファイルではありません";
        QTest::newRow("a later version")
            << std::string(R"({"format": "linear-lesson problem", "version": 2})") << "版 1";
        // The brackets are never closed, yet the message is about depth: the limit stops the
        // reader before it reaches the broken end.
        QTest::newRow("nested too deep") << std::string(5000, '[') << "深すぎます";
        QTest::newRow("no movers") << fileWithMover("") << "動くもの：[ ] で囲んで 1 つから 3 つ";
        QTest::newRow("four movers")
            << fileWithMover(brother + R"({"stay": 1}]},)" + brother + R"({"stay": 1}]},)" + brother +
                             R"({"stay": 1}]},)" + brother + R"({"stay": 1}]})")
            << "1 つから 3 つ";
        QTest::newRow("a speed of 0") << fileWithMover(brother + R"({"speed": 0, "to": 3600}]})")
                                      << "1番目の動くもの（兄）の1番目の区間の速さ：0 より大きく";
        QTest::newRow("a place off the road") << fileWithMover(brother + R"({"speed": 180, "to": 4000}]})")
                                              << "行き先：0 から 3600 まで";
        QTest::newRow("going where it already is") << fileWithMover(brother + R"({"speed": 180, "to": 0}]})")
                                                   << "今いる場所と同じ";
        // Four characters, one more than allowed.
        QTest::newRow("a name too long")
            << fileWithMover(R"({"name": "お兄さん", "start": {"minute": 0, "metres": 0}, "legs": [{"stay": 1}]})")
            << "名前：1 文字から 3 文字まで";
        // In the raw string the \n is still a JSON escape. It becomes a line break only once
        // parsed, so the name has to be checked after decoding.
        QTest::newRow("a line break in a name")
            << fileWithMover(R"({"name": "兄\n", "start": {"minute": 0, "metres": 0}, "legs": [{"stay": 1}]})")
            << "改行や制御文字";
        QTest::newRow("three decimals") << fileWithMover(brother + R"({"speed": 180.125, "to": 3600}]})")
                                        << "小数は第2位まで";
        QTest::newRow("a speed as text") << fileWithMover(brother + R"({"speed": "180", "to": 3600}]})")
                                         << "数で書いて";
        QTest::newRow("a move and a stay at once")
            << fileWithMover(brother + R"({"speed": 180, "to": 3600, "stay": 3}]})") << "どちらか";
        QTest::newRow("a huge number") << fileWithMover(brother + R"({"speed": 1e300, "to": 3600}]})")
                                       << "大きすぎます";
        // This is 2⁶⁴ − 1, which does not fit a signed 64-bit integer and would turn into −1 if
        // simply converted.
        QTest::newRow("a huge whole number")
            << fileWithMover(brother + R"({"speed": 18446744073709551615, "to": 3600}]})") << "大きすぎます";
        QTest::newRow("starting when the axis ends")
            << fileWithMover(R"({"name": "兄", "start": {"minute": 60, "metres": 0}, "legs": [{"stay": 1}]})")
            << "60 分）より前";
    }
    void refusals()
    {
        QFETCH(std::string, file);
        QFETCH(QString, says);
        const ProblemRead read = readProblem(file);
        QVERIFY(!read.problem);
        QVERIFY2(QString::fromStdString(read.error).contains(says), read.error.c_str());
        // A refused file hands nothing on to be merged into a later save.
        QVERIFY(read.kept.empty());
    }

    // Saving and opening again gives the same problem, and keeps what a
    // later version wrote that this one does not know.
    void savedAndOpenedAgain()
    {
        const ProblemRead designed = readProblem(designedFile());
        QVERIFY(designed.problem);
        const ProblemRead again = readProblem(writeProblem(*designed.problem));
        QVERIFY2(again.problem, again.error.c_str());
        QCOMPARE(*again.problem, *designed.problem);

        const std::string teacher = fileWithMover(
            R"({"name": "兄", "colour": "blue", "start": {"minute": 12.5, "metres": 0},
                "legs": [{"kmh": 4, "to": 1000, "note": "歩く"}, {"stay": 2.25}, {"speed": 62.5, "to": 0}]})");
        const ProblemRead read = readProblem(teacher);
        QVERIFY2(read.problem, read.error.c_str());
        // 4 km an hour is 4000/60 = 200/3 m a minute, held as a fraction and not rounded.
        QCOMPARE(read.problem->movers[0].legs[0].speed, ex(200, 3));
        Problem changed = *read.problem;
        changed.title = "兄と弟";
        // The stay is replaced by a move, while the first leg, which carries the unknown note,
        // stays as it was read.
        changed.movers[0].legs[1] = move(50, 3000);
        const std::string saved = writeProblem(changed, read.kept);
        QVERIFY(saved.find("\"colour\": \"blue\"") != std::string::npos);
        QVERIFY(saved.find("\"note\": \"歩く\"") != std::string::npos);
        // The speed goes back in the unit it was given in. As metres a minute it would need
        // 66.666…, and the reader takes two decimals at most.
        QVERIFY(saved.find("\"kmh\": 4") != std::string::npos);
        const ProblemRead reopened = readProblem(saved);
        QVERIFY2(reopened.problem, reopened.error.c_str());
        QCOMPARE(*reopened.problem, changed);
    }

    // A link carries the file exactly, every byte count's ending included,
    // and a damaged or foreign link is refused with the reason.
    void links()
    {
        const std::string file = designedFile();
        // Base64 packs three bytes into four characters, so adding 0, 1 and 2 bytes covers each
        // way the last group can end. The added spaces leave the JSON valid.
        for (std::size_t cut = 0; cut < 3; ++cut) {
            const std::string bytes = file + std::string(cut, ' ');
            const ProblemRead read = readProblemFragment(problemFragment(bytes));
            QVERIFY2(read.problem, read.error.c_str());
            QCOMPARE(read.kept, bytes);
        }
        // The last character would be + in plain base64; the URL alphabet writes - instead.
        QCOMPARE(problemFragment("{\"a\":1}?>"), std::string("#problem=eyJhIjoxfT8-"));
        const std::string link = problemFragment(file);
        // A failed QVERIFY returns from the lambda only, so the calls after it still run, though
        // the test is marked as failed.
        const auto refused = [](const std::string &fragment, const char *says) {
            const ProblemRead read = readProblemFragment(fragment);
            QVERIFY(!read.problem);
            QVERIFY2(QString::fromStdString(read.error).contains(QString::fromUtf8(says)), read.error.c_str());
        };
        refused("#z=abc", "問題が入っていません");
        // The empty text fits whatever reason is given; here it only matters that the link is
        // refused.
        refused(link.substr(0, link.size() - 1), "");
        refused(link + "=", "こわれています");
        refused(link.substr(0, 20) + "+" + link.substr(21), "こわれています");
        // Two characters carry 12 bits: the byte for y and four left over, here 0001. Those must
        // be zero, so that a byte sequence has just one spelling.
        refused("#problem=eR", "こわれています"); // stray bits after the last byte
        // 90000 characters stand for 67500 bytes, more than 64 KiB.
        refused(std::string(kProblemFragment) + std::string(90000, 'A'), "大きすぎます");
        // The link itself is sound; the refusal comes from reading the file inside it.
        refused(problemFragment("{\"format\": \"linear-lesson problem\", \"version\": 1}"), "ありません");
    }
};

// No application object is created, so the tests here cannot use anything that needs one.
QTEST_APPLESS_MAIN(ProblemTest)
#include "problem_test.moc"
