/*
 * Checks how the typed speed becomes whole milliseconds. The expected results describe a lenient
 * reader: it skips blanks, takes the longest number the text starts with, rounds halves to the
 * even neighbour and clamps to the int32 range. Text without a leading number gives 0, not an
 * error.
 */
#include "lesson/scenario/speed_text.h"

#include <QTest>

#include <limits>

using lesson::speedMilliseconds;

class SpeedTextTest : public QObject {
    Q_OBJECT
private slots:
    void milliseconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        const int max = std::numeric_limits<std::int32_t>::max();
        const int min = std::numeric_limits<std::int32_t>::min();
        QTest::newRow("list value") << "100" << 100;
        QTest::newRow("slowest") << "250" << 250;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-50" << -50;
        QTest::newRow("letters only") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("half rounds to even 0") << "0.5" << 0;
        QTest::newRow("1.5 to 2") << "1.5" << 2;
        QTest::newRow("2.5 to 2") << "2.5" << 2;
        QTest::newRow("-2.5 to -2") << "-2.5" << -2;
        QTest::newRow("99.7") << "99.7" << 100;
        QTest::newRow("trailing text") << "150ms" << 150;
        // Blanks, tabs and line feeds are dropped even between digits, so this reads as 150,
        // whereas a carriage return stops the number.
        QTest::newRow("blanks anywhere") << " 1 5\t0\n" << 150;
        QTest::newRow("leading point") << ".6" << 1;
        QTest::newRow("plus sign") << "+20" << 20;
        QTest::newRow("sign then blank") << "- 20" << -20;
        // One sign is accepted; the second ends the number before any digit, hence 0.
        QTest::newRow("two signs") << "--20" << 0;
        QTest::newRow("exponent") << "1.5e2" << 150;
        QTest::newRow("exponent sign") << "15000E-2" << 150;
        // An exponent letter with no digits after it is left out, and the 12 before it stands.
        QTest::newRow("dangling exponent") << "12e" << 12;
        QTest::newRow("dangling exponent sign") << "12e+" << 12;
        QTest::newRow("second point ends it") << "1.2.3" << 1;
        QTest::newRow("carriage return ends it") << "1\r2" << 1;
        QTest::newRow("radix prefix is no number") << "&H10" << 0;
        QTest::newRow("full-width digits") << "１００" << 100;
        QTest::newRow("full-width sign and point") << "－２．５" << -2;
        // The escape takes exactly four hex digits, so this is 1, U+3000, 0.
        QTest::newRow("ideographic space") << "1\u30000" << 10;
        QTest::newRow("just above int32") << "2147483648" << max;
        QTest::newRow("huge") << "99999999999999999999999" << max;
        QTest::newRow("beyond double") << "1e400" << max;
        QTest::newRow("hugely negative") << "-1e12" << min;
        QTest::newRow("tiny") << "1e-400" << 0;
        QTest::newRow("int32 max") << "2147483647" << max;
        QTest::newRow("int32 min") << "-2147483648" << min;
        QTest::newRow("invalid utf-8") << QString::fromLatin1("\xff") + "5" << 0;
    }
    void milliseconds()
    {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QCOMPARE(speedMilliseconds(text.toStdString()), ms);
    }

    void malformedBytesNeverReadPastTheText()
    {
        // A lead byte announcing more bytes than the text has.
        const char cut[] = {'7', char(0xE3)};
        // The arrays have no terminating zero, so the length is passed explicitly. The 7 read
        // before the cut character still counts.
        QCOMPARE(speedMilliseconds(std::string_view(cut, 2)), 7);
        // The first two of the three bytes of U+3000, so not even a blank is complete.
        const char lone[] = {char(0xE3), char(0x80)};
        QCOMPARE(speedMilliseconds(std::string_view(lone, 2)), 0);
    }
};

QTEST_APPLESS_MAIN(SpeedTextTest)
#include "speed_text_test.moc"
