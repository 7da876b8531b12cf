#include "desktop/fonts.h"
#include "desktop/lesson_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using lesson::LessonFonts;

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    // On Debian the first installed face of the list is Monapo. fontconfig
    // may alias the preferred Latin name to another face; that must not count.
    void monapoIsReallyUsed()
    {
        if (QFontDatabase::families().contains(QString::fromUtf8("ＭＳ Ｐゴシック"))
            || QFontDatabase::families().contains(QStringLiteral("MS PGothic")))
            QSKIP("the preferred face itself is installed");
        if (!QFontDatabase::families().contains(QStringLiteral("Monapo")))
            QSKIP("fonts-monapo is not installed");
        QCOMPARE(LessonFonts::face(), QStringLiteral("Monapo"));
        QCOMPARE(QFontInfo(LessonFonts::font(20.25)).family(), QStringLiteral("Monapo"));
        QCOMPARE(QFontInfo(LessonFonts::font(12, true)).family(), QStringLiteral("Monapo"));
    }

    void firstInstalledFace_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Debian's three") << QStringList{"Noto Sans CJK JP", "IPAPGothic", "Monapo"}
                                        << "Monapo";
        QTest::newRow("preferred, any case") << QStringList{"Monapo", "ms pgothic"} << "MS PGothic";
        QTest::newRow("only the last") << QStringList{"DejaVu Sans", "Noto Sans CJK JP"}
                                       << "Noto Sans CJK JP";
        QTest::newRow("no Japanese face") << QStringList{"DejaVu Sans", "Noto Sans CJK SC"}
                                          << QString();
        QTest::newRow("no face at all") << QStringList{} << QString();
    }

    // An empty choice is what makes the start say which packages to install.
    void firstInstalledFace()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, chosen);
        const auto isInstalled = [&installed](const QString &family) {
            return installed.contains(family, Qt::CaseInsensitive);
        };
        QCOMPARE(LessonFonts::firstInstalled(isInstalled), chosen);
    }

    // One line, naming the three Debian packages that bring a face of the list.
    void missingFaceAdviceNamesThePackages()
    {
        const QString advice = QString::fromUtf8(LessonFonts::missingFaceAdvice());
        QVERIFY(!advice.contains(QLatin1Char('\n')));
        for (const char *package : {"fonts-monapo", "fonts-ipafont-gothic", "fonts-noto-cjk"})
            QVERIFY2(advice.contains(QLatin1String(package)), package);
    }

    // A size asked for twice is the same font, resolved once.
    void fontsAreMadeOncePerSize()
    {
        const QFont first = LessonFonts::font(12, true);
        QVERIFY(LessonFonts::font(12, true).isCopyOf(first));
        QVERIFY(LessonFonts::font(12.1, true).isCopyOf(first)); // both 16 pixels
        QVERIFY(!LessonFonts::font(12).isCopyOf(first));
    }

    void pixelSizes_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("default 9") << 9.0 << 12;
        QTest::newRow("9.75") << 9.75 << 13;
        QTest::newRow("12") << 12.0 << 16;
        QTest::newRow("14.25") << 14.25 << 19;
        QTest::newRow("15.75") << 15.75 << 21;
        QTest::newRow("16 axis units") << 16.0 << 21;
        QTest::newRow("18") << 18.0 << 24;
        QTest::newRow("20.25") << 20.25 << 27;
        QTest::newRow("21 distance labels") << 21.0 << 28;
        QTest::newRow("23 time labels") << 23.0 << 31;
    }

    // Sizes follow the 96 dpi grid whatever the screen's own resolution.
    void pixelSizes()
    {
        QFETCH(double, points);
        QFETCH(int, pixels);
        const QFont font = LessonFonts::font(points);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
    }

    void boldIsBold()
    {
        QCOMPARE(LessonFonts::font(12, true).weight(), QFont::Bold);
        QCOMPARE(LessonFonts::font(12).weight(), QFont::Normal);
    }

    // The title is sized to its text: in Monapo at 27 px it measures 180.6 px.
    void titleIsSizedToItsText()
    {
        if (LessonFonts::face() != QLatin1String("Monapo"))
            QSKIP("the measure belongs to Monapo");
        lesson::LessonWindow window;
        const QRectF title = window.itemRect(QStringLiteral("Label6"));
        QCOMPARE(title.topLeft(), QPointF(8, 8));
        QCOMPARE(title.width(), 181.0);
        QCOMPARE(title.height(), 27.0);
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
