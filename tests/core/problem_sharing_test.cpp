// A problem from a file or a link put in the window, or refused with the
// reader's message and the lesson left as it was; the window's problem as
// a file and a link that open it again; its text laid on a covered screen.

#include "harness.h"

#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_link.h"
#include "lesson/window/problem_sharing.h"
#include "lesson/window/text_sheet_look.h"

#include <QTest>

using namespace lesson;
using namespace lesson::test;

namespace {

const std::string kBrothers = R"({"format": "linear-lesson problem", "version": 1,
 "title": "兄と弟", "text": "弟が家を出て 12 分後に、兄が自転車で追いかけました。", "colour": "blue",
 "road": {"metres": 3600, "top": "図書館", "bottom": "家"},
 "minutes": 60, "clock": "弟が出発してからの時間",
 "movers": [
  {"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 60, "to": 3600}]},
  {"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [{"kmh": 10.8, "to": 3600}]}]})";

std::string withMover(const std::string &mover)
{
    return R"({"format": "linear-lesson problem", "version": 1,
      "road": {"metres": 3600, "top": "図書館", "bottom": "家"}, "minutes": 60, "clock": "弟の時間",
      "movers": [)" + mover + "]}";
}

} // namespace

class ProblemSharingTest : public QObject {
    Q_OBJECT
private slots:
    // Refused: the reader's message comes back, and the window keeps its
    // problem and its scene, also in the middle of a run.
    void refusedLeavesTheLessonAsItWas_data()
    {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("says");
        QTest::newRow("too large") << std::string(ProblemLimits::kFileBytes + 1, ' ') << false << "64 KiB まで";
        QTest::newRow("broken JSON") << kBrothers.substr(0, 100) << false << "JSON として読めません";
        QTest::newRow("not a problem") << std::string("[1, 2, 3]") << false << "問題のファイルではありません";
        QTest::newRow("nested deep") << std::string(50000, '[') << false << "深すぎます";
        QTest::newRow("a speed of minus 60")
            << withMover(R"({"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": -60, "to": 3600}]})")
            << false << "速さ：0 から 100000 まで";
        QTest::newRow("a name of markup")
            << withMover(R"({"name": "<img src=x>", "start": {"minute": 0, "metres": 0}, "legs": [{"stay": 1}]})")
            << false << "名前：1 文字から 3 文字まで";
        QTest::newRow("a start after the axis")
            << withMover(R"({"name": "弟", "start": {"minute": 1e9, "metres": 0}, "legs": [{"stay": 1}]})")
            << false << "出発の時刻：大きすぎます";
        QTest::newRow("NUL in the title")
            << std::string(R"({"format": "linear-lesson problem", "version": 1, "title": "a\u0000b"})") << false
            << "題名：改行や制御文字";
        QTest::newRow("a link cut short") << problemFragment(kBrothers).substr(0, 101) << true << "";
        QTest::newRow("a link of another kind") << std::string("#top") << true << "問題が入っていません";
        QTest::newRow("a link too long") << "#problem=" + std::string(100000, 'A') << true << "大きすぎます";
    }
    void refusedLeavesTheLessonAsItWas()
    {
        QFETCH(std::string, input);
        QFETCH(bool, link);
        QFETCH(QString, says);
        Harness h;
        ProblemSharing sharing;
        QVERIFY(sharing.use(h.lesson, ProblemSharing::readFile(kBrothers)).empty());
        h.lesson.handle(Command::scenario(Scenario::asanBsanAutomatic));
        const Scene before = h.lesson.scene();
        const Problem problem = h.lesson.problem();
        std::string message = ProblemSharing::sizeRefusal(input.size());
        if (message.empty())
            message = sharing.use(h.lesson, link ? ProblemSharing::readLink(input) : ProblemSharing::readFile(input));
        QVERIFY2(!message.empty(), "refused with a message");
        QVERIFY2(QString::fromStdString(message).contains(says), message.c_str());
        QCOMPARE(h.lesson.problem(), problem);
        QVERIFY(h.lesson.scene() == before);
        // What was kept of the file before is kept still.
        QVERIFY(sharing.file(h.lesson.problem()).find("\"colour\"") != std::string::npos);
    }

    // Saved and opened again, by the file and by the link, it is the same
    // problem, with what this version does not know kept.
    void savedAndOpenedAgain()
    {
        Harness h;
        ProblemSharing sharing;
        QVERIFY(sharing.use(h.lesson, ProblemSharing::readFile(kBrothers)).empty());
        const Problem brothers = h.lesson.problem();
        QCOMPARE(brothers.movers[1].name, std::string("兄"));
        const std::string saved = sharing.file(brothers);
        QVERIFY(saved.find("\"colour\": \"blue\"") != std::string::npos);
        QCOMPARE(ProblemSharing::fileName(brothers), std::string("兄と弟.json"));

        Harness other;
        ProblemSharing otherSharing;
        QVERIFY(otherSharing.use(other.lesson, ProblemSharing::readFile(saved)).empty());
        QCOMPARE(other.lesson.problem(), brothers);

        const std::string link = sharing.link("https://school.example/lesson/#problem=old", brothers);
        QVERIFY(link.starts_with("https://school.example/lesson/#problem=ey"));
        QVERIFY2(link.size() < saved.size() * 4 / 3, "the link's file is written without its layout");
        Harness linked;
        ProblemSharing linkedSharing;
        QVERIFY(linkedSharing.use(linked.lesson, ProblemSharing::readLink(link.substr(link.find('#')))).empty());
        QCOMPARE(linked.lesson.problem(), brothers);

        // A problem from elsewhere (the editor's) is written afresh.
        Problem edited = brothers;
        edited.title = "a/b";
        QVERIFY(sharing.file(edited).find("colour") == std::string::npos);
        QCOMPARE(ProblemSharing::fileName(edited), std::string("a_b.json"));
        QVERIFY(ProblemSharing::shareable("https://school.example/lesson/"));
        QVERIFY(!ProblemSharing::shareable("file:///home/teacher/linear-lesson.html"));
    }

    // The shorter link carries the deflated bytes exactly, and is only used
    // where it is shorter; a damaged one is refused before any inflating.
    void shorterLinks()
    {
        const std::string bytes("\x00\xff\x10 deflated", 12);
        const DeflatedLink read = readDeflatedFragment(deflatedFragment(bytes));
        QVERIFY(read.deflated);
        QCOMPARE(*read.deflated, bytes);
        QCOMPARE(ProblemSharing::shorterLink("https://s.example/l/#x", bytes, "https://s.example/l/#problem=" + std::string(40, 'A')),
                 "https://s.example/l/" + deflatedFragment(bytes));
        QCOMPARE(ProblemSharing::shorterLink("https://s.example/l/", std::string(100, 'x'), "https://s.example/l/#problem=eyJ9"),
                 std::string("https://s.example/l/#problem=eyJ9"));
        for (const auto &[fragment, says] : {std::pair<std::string, const char *>{"#z=", "こわれています"},
                                             {"#z=ab+c", "こわれています"},
                                             {"#z=" + std::string(90000, 'A'), "大きすぎます"},
                                             {"#problem=eyJ9", "問題が入っていません"}}) {
            const DeflatedLink refused = readDeflatedFragment(fragment);
            QVERIFY(!refused.deflated);
            QVERIFY2(QString::fromStdString(refused.error).contains(QString::fromUtf8(says)), refused.error.c_str());
        }
    }

    // The problem's text on a covered screen: the title first, every line
    // within the screen, nothing lost, and larger on a larger screen.
    void textSheet()
    {
        const std::string text = designedProblem().text;
        for (const auto &[width, height] : {std::pair{1366.0, 768.0}, std::pair{1920.0, 1080.0}, std::pair{640.0, 480.0}}) {
            const std::vector<TextSheetRun> runs = textSheetRuns(width, height, designedProblem().title, text);
            QCOMPARE(runs.front().text, designedProblem().title);
            std::string joined;
            for (std::size_t k = 0; k < runs.size(); ++k) {
                const TextSheetRun &run = runs[k];
                QVERIFY(run.rect.x >= 0 && run.rect.x + run.rect.w <= width);
                QVERIFY(run.rect.y >= 0 && run.rect.y + run.rect.h <= height);
                if (k > 0 && k + 1 < runs.size()) {
                    QVERIFY(run.rect.y >= runs[k - 1].rect.y + runs[k - 1].rect.h - 0.01);
                    // Its characters fit its width: a Japanese one a square of
                    // its size, a Latin letter or figure half of one.
                    double squares = 0;
                    for (const QChar c : QString::fromStdString(run.text))
                        squares += c.unicode() < 0x80 ? 0.5 : 1;
                    QVERIFY(squares * run.pixelSize <= run.rect.w);
                    joined += run.text;
                }
            }
            std::string unbroken = text;
            std::erase(unbroken, '\n');
            std::erase(joined, ' ');
            std::erase(unbroken, ' ');
            QCOMPARE(joined, unbroken);
            QVERIFY(runs[1].pixelSize >= height / 40);
        }
        QVERIFY(textSheetRuns(1920, 1080, "t", "短い問題").at(1).pixelSize == 108);
        // A long title still holds to one line across the screen.
        const std::string longTitle = "公園と駅の間を歩く二人と往復するバスが出会う時刻と場所を求める問題";
        const TextSheetRun title = textSheetRuns(1920, 1080, longTitle, "本文").front();
        QVERIFY(double(QString::fromStdString(longTitle).size()) * title.pixelSize <= title.rect.w);
    }
};

QTEST_APPLESS_MAIN(ProblemSharingTest)
#include "problem_sharing_test.moc"
