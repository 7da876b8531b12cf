// The window's problem saved and opened as a file, from the command line and
// by a drop; a refused file said on the screen with the lesson left as it
// was; the problem's text shown large; the sharing sheet's QR code read back
// to its link by a decoder of its own.

#include "shell_fixture.h"

#include "desktop/presenter_screen.h"
#include "desktop/share_sheet.h"
#include "lesson/problem/designed_problem.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace lesson;

namespace {

const QByteArray kBrothers = R"({"format": "linear-lesson problem", "version": 1,
 "title": "兄と弟", "text": "弟が家を出て 12 分後に、兄が自転車で追いかけました。", "note": "kept",
 "road": {"metres": 3600, "top": "図書館", "bottom": "家"}, "minutes": 60, "clock": "弟が出発してからの時間",
 "movers": [
  {"name": "弟", "start": {"minute": 0, "metres": 0}, "legs": [{"speed": 60, "to": 3600}]},
  {"name": "兄", "start": {"minute": 12, "metres": 0}, "legs": [{"speed": 180, "to": 3600}]}]})";

QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// What zbarimg reads in the picture, or why it could not.
QString decoded(const QImage &image, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(path))
        return QStringLiteral("(not saved)");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), path});
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class ProblemFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QFAIL("zbarimg (Debian's zbar-tools) is needed to read the QR codes back");
    }

    // Opened from the command line, saved, and opened again in another
    // window: the same problem, with what this version does not know kept.
    void savedAndOpenedAgain()
    {
        QTemporaryDir dir;
        const QString path = written(dir, QStringLiteral("兄と弟.json"), kBrothers);
        DesktopLesson first;
        first.files.takeArguments({QStringLiteral("--site=https://school.example/lesson/"), path});
        QCOMPARE(first.lesson.problem().title, std::string("兄と弟"));
        QVERIFY(!first.window.presenter().covered());
        const QString saved = dir.filePath(QStringLiteral("again.json"));
        QVERIFY(first.files.save(saved));

        DesktopLesson second;
        second.files.takeArguments({saved});
        QCOMPARE(second.lesson.problem(), first.lesson.problem());
        QFile again(saved);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QVERIFY(again.readAll().contains("\"note\": \"kept\""));
    }

    // Refused, whether too large, broken or hostile: the screen says why in
    // the reader's words, the window keeps its problem, and any key takes the
    // notice away.
    void refusedFilesLeaveTheLesson_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("too large") << QByteArray(64 * 1024 + 1, ' ') << "64 KiB まで";
        QTest::newRow("broken") << kBrothers.left(80) << "JSON として読めません";
        QTest::newRow("a speed of 0") << QByteArray(kBrothers).replace("\"speed\": 180", "\"speed\": 0")
                                      << "2番目の動くもの（兄）の1番目の区間の速さ：0 より大きく";
    }
    void refusedFilesLeaveTheLesson()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QTemporaryDir dir;
        DesktopLesson desktop;
        desktop.window.show();
        QVERIFY(!desktop.files.open(written(dir, QStringLiteral("bad.json"), bytes)));
        QCOMPARE(desktop.lesson.problem(), designedProblem());
        const PresenterScreen &screen = desktop.window.presenter();
        QVERIFY(screen.covered());
        QCOMPARE(screen.screenCover().kind(), ScreenCover::Kind::text);
        QVERIFY2(screen.screenCover().body().contains(says), qPrintable(screen.screenCover().body()));
        QTest::keyClick(&desktop.window, Qt::Key_Space);
        QVERIFY(!screen.covered());
        QCOMPARE(desktop.lesson.problem(), designedProblem());
    }

    // A file dropped on the window opens, as from the dialog.
    void dropped()
    {
        QTemporaryDir dir;
        DesktopLesson desktop;
        desktop.window.show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(written(dir, QStringLiteral("drop.json"), kBrothers))});
        const QPoint at(500, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&desktop.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&desktop.window, &drop);
        QCOMPARE(desktop.lesson.problem().title, std::string("兄と弟"));
    }

    // T lays the problem's title and text over the window, until any key.
    void problemTextShownLarge()
    {
        DesktopLesson desktop;
        desktop.window.show();
        QTest::keyClick(&desktop.window, Qt::Key_T);
        const PresenterScreen &screen = desktop.window.presenter();
        QVERIFY(screen.covered());
        QCOMPARE(screen.screenCover().kind(), ScreenCover::Kind::text);
        const QImage shown = desktop.window.grab().toImage();
        // Much of the screen is the cover's black, and the text is on it in white.
        QVERIFY(test::countPixels(shown, shown.rect(), [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }) > 2000);
        QTest::keyClick(&desktop.window, Qt::Key_T);
        QVERIFY(!screen.covered());
    }

    // The sharing sheet's code, as the sheet shows it, reads back to its
    // link; with no page address the sheet offers the file and says why.
    void sharingSheet()
    {
        QTemporaryDir dir;
        DesktopLesson desktop;
        desktop.files.takeArguments({QStringLiteral("--site=https://school.example/lesson/"),
                                     written(dir, QStringLiteral("b.json"), kBrothers)});
        const QString link = desktop.files.link(desktop.lesson.problem());
        QVERIFY(link.startsWith(QStringLiteral("https://school.example/lesson/#problem=")));
        ShareSheet sheet(desktop.window, link, {});
        auto *code = sheet.findChild<QLabel *>(QStringLiteral("qrCode"));
        QVERIFY(code);
        const QImage image = code->pixmap().toImage();
        // Off a projector across a room: each module several pixels of the window.
        QVERIFY2(image.width() >= 540, qPrintable(QString::number(image.width())));
        QCOMPARE(decoded(image, dir), link);
        QCOMPARE(sheet.findChild<QPlainTextEdit *>(QStringLiteral("link"))->toPlainText(), link);
        qInfo("the link: %d characters; the code: %d px", int(link.size()), image.width());

        // The lesson's own problem, with its longer text, fits a code too.
        DesktopLesson designed;
        designed.files.setSite(QStringLiteral("https://school.example/lesson/"));
        const QString designedLink = designed.files.link(designed.lesson.problem());
        QCOMPARE(decoded(ShareSheet::qrCode(designedLink, 600), dir), designedLink);

        DesktopLesson noSite;
        QVERIFY(noSite.files.link(noSite.lesson.problem()).isEmpty());
        ShareSheet fileOnly(noSite.window, {}, QStringLiteral("why"));
        QVERIFY(fileOnly.findChild<QLabel *>(QStringLiteral("noLink")));
        QVERIFY(fileOnly.findChild<QPushButton *>(QStringLiteral("save")));
    }
};

QTEST_MAIN(ProblemFilesTest)
#include "problem_files_test.moc"
