// The teacher's guide (docs/使い方.md) against the program: its key table is
// the key sheet, row by row; the window's captions it quotes are quoted as
// the window shows them; it calls nothing by a name from the code.

#include "lesson/window/layout.h"
#include "lesson/window/teacher_keys.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace lesson;

namespace {

// The key table stands between these two comments in the guide.
const QString kTableStart = QStringLiteral("キー一覧ここから");
const QString kTableEnd = QStringLiteral("キー一覧ここまで");

QString guideText()
{
    QFile file(QString::fromUtf8(LESSON_GUIDE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The marked part of the guide: the title above the table, its rows
// without the header and the rule, and the footer below it.
struct KeyTable {
    QString title;
    QList<QStringList> rows;
    QString footer;
    bool found = false;
};

QStringList cells(const QString &row)
{
    QStringList parts = row.trimmed().split(QLatin1Char('|'));
    // "| a | b |" splits with an empty part at either end.
    if (parts.size() >= 2) {
        parts.removeFirst();
        parts.removeLast();
    }
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

KeyTable keyTable(const QString &guide)
{
    KeyTable table;
    const QStringList lines = guide.split(QLatin1Char('\n'));
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (first < 0 && lines[i].contains(kTableStart))
            first = i + 1;
        else if (first >= 0 && lines[i].contains(kTableEnd)) {
            last = i;
            break;
        }
    }
    if (first < 0 || last < 0)
        return table;
    table.found = true;
    int tableLines = 0;
    for (qsizetype i = first; i < last; ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('|'))) {
            // The first two lines of a table are its header and its rule.
            if (++tableLines > 2)
                table.rows << cells(line);
        } else if (tableLines == 0) {
            table.title = line;
            table.title.remove(QStringLiteral("**"));
        } else {
            table.footer = line;
        }
    }
    return table;
}

// A text as read, whatever its widths and spaces: "Ａさん", "A さん" and
// "Aさん" are one.
QString folded(const QString &text)
{
    QString out = text.normalized(QString::NormalizationForm_KC);
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

// Every text the window shows of itself: captions, labels, the boxes' first texts.
QStringList windowTexts()
{
    QStringList texts;
    for (const ControlEntry &control : LessonLayout::controls())
        if (control.text && *control.text)
            texts << QString::fromUtf8(control.text);
    for (const PaintedItem &item : LessonLayout::windowItems())
        if (item.text && *item.text)
            texts << QString::fromUtf8(item.text);
    for (const HeadLabelEntry &label : LessonLayout::headLabels())
        texts << QString::fromUtf8(label.text);
    return texts;
}

} // namespace

class GuideTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!guideText().isEmpty(), LESSON_GUIDE); }

    void keyTableRow_data()
    {
        QTest::addColumn<int>("index");
        int index = 0;
        for (const KeySheetLine &line : keySheet()) {
            QTest::newRow(line.keys) << index;
            ++index;
        }
    }
    // Row by row, in the sheet's order: the keys, the Japanese and the English.
    void keyTableRow()
    {
        QFETCH(int, index);
        const KeyTable table = keyTable(guideText());
        QVERIFY2(table.found, "the guide's key table is not between its two marks");
        QVERIFY2(index < table.rows.size(), "the guide's key table has fewer rows than the key sheet");
        const KeySheetLine &line = keySheet()[std::size_t(index)];
        const QStringList expected{QString::fromUtf8(line.keys), QString::fromUtf8(line.japanese),
                                   QString::fromUtf8(line.english)};
        // Told as Markdown rows, so the sheet's row can be pasted into the guide.
        const auto row = [](const QStringList &cells) {
            return QStringLiteral("| %1 |").arg(cells.join(QStringLiteral(" | ")));
        };
        QVERIFY2(table.rows[index] == expected,
                 qPrintable(QStringLiteral("the guide has\n   %1\n   the key sheet\n   %2")
                                .arg(row(table.rows[index]), row(expected))));
    }

    void keyTableHasTheSheetsRowsOnly()
    {
        QCOMPARE(keyTable(guideText()).rows.size(), qsizetype(keySheet().size()));
    }

    void keyTableHasTheSheetsTitleAndFooter()
    {
        const KeyTable table = keyTable(guideText());
        QCOMPARE(table.title, QString::fromUtf8(kKeySheetTitle));
        QCOMPARE(table.footer, QString::fromUtf8(kKeySheetFooter));
    }

    // A quoted text that reads as one of the window's must be written as the
    // window writes it, full-width letters and ideographic spaces included:
    // 「バ　ス」, not 「バス」.
    void quotesTheWindowsTextsAsShown()
    {
        const QStringList texts = windowTexts();
        QStringList wrong;
        int quoted = 0;
        static const QRegularExpression quote(QStringLiteral("「([^「」]+)」"));
        for (const QRegularExpressionMatch &match : quote.globalMatch(guideText())) {
            const QString text = match.captured(1);
            // Written as one text shows it: 「バス」 names the bus's line.
            if (texts.contains(text)) {
                ++quoted;
                continue;
            }
            for (const QString &shown : texts) {
                if (folded(text) != folded(shown))
                    continue;
                ++quoted;
                if (text != shown)
                    wrong << QStringLiteral("「%1」 for 「%2」").arg(text, shown);
                break;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        // The guide names the window's controls by their captions throughout.
        QVERIFY2(quoted > 20, qPrintable(QString::number(quoted)));
    }

    // The window's title, as the taskbar and the browser's tab show it, is
    // how a teacher finds the window among others.
    void namesTheWindowsTitle()
    {
        const QString title = QStringLiteral("「%1」").arg(QString::fromUtf8(LessonLayout::kCaption));
        QVERIFY2(guideText().contains(title), qPrintable(title));
    }

    // The code's names of controls and items are not a teacher's words.
    void namesNothingByItsNameInTheCode()
    {
        QStringList names{QStringLiteral("Form1")};
        const auto add = [&names](const char *name) {
            // "Option1(3)" and the like: the array's name. Short names such as
            // "end" or "a1" could be words or keys, and are left out.
            QString base = QString::fromUtf8(name).section(QLatin1Char('('), 0, 0);
            if (base.size() >= 4 && !names.contains(base))
                names << base;
        };
        for (const ControlEntry &control : LessonLayout::controls())
            add(control.name);
        for (const PaintedItem &item : LessonLayout::windowItems())
            add(item.name);
        const QString guide = guideText();
        QStringList found;
        for (const QString &name : names) {
            const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])")
                                              .arg(QRegularExpression::escape(name)));
            if (guide.contains(word))
                found << name;
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
    }
};

QTEST_APPLESS_MAIN(GuideTest)
#include "guide_test.moc"
