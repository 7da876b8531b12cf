#include "lesson/window/key_sheet_look.h"
#include "lesson/window/teacher_keys.h"

#include <QTest>

#include <cmath>
#include <string_view>

using namespace lesson;

class KeySheetLookTest : public QObject {
    Q_OBJECT
private slots:
    void screens_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("the window") << 1018.0 << 662.0;
        QTest::newRow("1920 x 1080 TV") << 1920.0 << 1080.0;
        QTest::newRow("800 x 600 projector") << 800.0 << 600.0;
        QTest::newRow("a small browser window") << 320.0 << 240.0;
    }
    // Every text of the core's tables once, in reading order, on the screen,
    // each key line on a row of its own and its three columns side by side.
    void screens()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        const std::vector<KeySheetRun> runs = keySheetRuns(width, height);
        const auto lines = keySheet();
        QCOMPARE(runs.size(), 3 * lines.size() + 2);
        QCOMPARE(std::string_view(runs.front().text), std::string_view(kKeySheetTitle));
        QCOMPARE(std::string_view(runs.back().text), std::string_view(kKeySheetFooter));
        for (const KeySheetRun &run : runs) {
            QVERIFY2(run.rect.x >= 0 && run.rect.y >= 0 && run.rect.x + run.rect.w <= width + 1e-9
                         && run.rect.y + run.rect.h <= height + 1e-9,
                     run.text);
            QVERIFY(run.pixelSize >= 8);
            QCOMPARE(run.pixelSize, runs.front().pixelSize);
            // Half a row, so a line's glyphs keep clear of the next line's.
            QVERIFY(run.pixelSize <= run.rect.h || run.pixelSize == 8);
        }
        double lastBottom = runs.front().rect.y + runs.front().rect.h;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const KeySheetRun &keys = runs[1 + 3 * i], &japanese = runs[2 + 3 * i], &english = runs[3 + 3 * i];
            QCOMPARE(std::string_view(keys.text), std::string_view(lines[i].keys));
            QCOMPARE(std::string_view(japanese.text), std::string_view(lines[i].japanese));
            QCOMPARE(std::string_view(english.text), std::string_view(lines[i].english));
            QVERIFY(keys.rect.y >= lastBottom - 1e-9);
            QCOMPARE(japanese.rect.y, keys.rect.y);
            QCOMPARE(english.rect.y, keys.rect.y);
            QCOMPARE(japanese.rect.x, keys.rect.x + keys.rect.w);
            QCOMPARE(english.rect.x, japanese.rect.x + japanese.rect.w);
            // Keys in bold orange, then the Japanese in white and the English in grey.
            QVERIFY(keys.bold && !japanese.bold && !english.bold);
            QVERIFY(keys.colour != japanese.colour && japanese.colour != english.colour);
            lastBottom = keys.rect.y + keys.rect.h;
        }
        QVERIFY(runs.back().rect.y >= lastBottom);
    }

    // The sheet is one picture at any size: on a screen twice as large every
    // run stands twice as far and is twice as large, its text too.
    void scales()
    {
        const std::vector<KeySheetRun> small = keySheetRuns(960, 540), large = keySheetRuns(1920, 1080);
        QCOMPARE(small.size(), large.size());
        for (std::size_t i = 0; i < small.size(); ++i) {
            const RectF &s = small[i].rect, &l = large[i].rect;
            QVERIFY2(qFuzzyCompare(2 * s.x, l.x) && qFuzzyCompare(2 * s.y, l.y) && qFuzzyCompare(2 * s.w, l.w)
                         && qFuzzyCompare(2 * s.h, l.h),
                     small[i].text);
            QVERIFY(std::abs(2 * small[i].pixelSize - large[i].pixelSize) <= 1);
        }
    }
};

QTEST_APPLESS_MAIN(KeySheetLookTest)
#include "key_sheet_look_test.moc"
