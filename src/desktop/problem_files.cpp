/*
 * Moves problems between the lesson and files, and handles the teacher's actions for sharing,
 * saving, opening and showing the text. A path from the command line, a dialog or a drop ends in
 * open(), which puts the problem in the lesson or covers the screen with the reason it could not.
 * Saving ends in write(), which reports failure the same way. Throughout, an empty reason string
 * means success.
 */
#include "desktop/problem_files.h"

#include "desktop/full_screen_view.h"
#include "desktop/lesson_window.h"
#include "desktop/presenter_screen.h"
#include "desktop/share_sheet.h"
#include "lesson/window/lesson.h"
#include "lesson/window/text_sheet_look.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>

namespace lesson {

namespace {

// The one local file a drop brings, or nothing.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

} // namespace

ProblemFiles::ProblemFiles(LessonWindow &window, Lesson &lesson) : QObject(&window), window_(window), lesson_(lesson)
{
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

// The list must come without the program's own name, as the first argument not starting with "--"
// is taken for the file. Two passes let the address be set before the file opens, whichever stands
// first; later file names are ignored.
void ProblemFiles::takeArguments(const QStringList &arguments)
{
    const QString site = QStringLiteral("--site=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(site))
            setSite(argument.mid(site.size()));
    }
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QStringLiteral("--"))) {
            open(argument);
            break;
        }
    }
}

// Dialogs take this as their parent, so that they come up over the full screen view when there is
// one.
QWidget &ProblemFiles::shown() const
{
    if (FullScreenView *view = window_.presenter().fullScreenView())
        return *view;
    return window_;
}

bool ProblemFiles::open(const QString &path)
{
    QFile file(path);
    // The size first: a file too large is never read.
    const std::string tooLarge = ProblemSharing::sizeRefusal(std::uint64_t(std::max<qint64>(0, QFileInfo(path).size())));
    if (!tooLarge.empty()) {
        refuse(QString::fromUtf8(sharing::kRefusedTitle), tooLarge);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QString::fromUtf8(sharing::kRefusedTitle), sharing::kNotReadable);
        return false;
    }
    // Bounded again as it is read: the file may have grown since.
    const QByteArray bytes = file.read(qint64(ProblemLimits::kFileBytes) + 1);
    std::string why = ProblemSharing::sizeRefusal(std::uint64_t(bytes.size()));
    if (why.empty())
        why = sharing_.use(lesson_, ProblemSharing::readFile(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    if (!why.empty()) {
        refuse(QString::fromUtf8(sharing::kRefusedTitle), why);
        return false;
    }
    window_.presenter().uncover();
    return true;
}

bool ProblemFiles::save(const QString &path) { return write(path, lesson_.problem()); }

// QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failure at
// any of the three steps leaves an existing file as it was.
bool ProblemFiles::write(const QString &path, const Problem &problem)
{
    QSaveFile file(path);
    const std::string bytes = sharing_.file(problem);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit()) {
        refuse(QString::fromUtf8(sharing::kNotSavedTitle), sharing::kNotWritable);
        return false;
    }
    return true;
}

QString ProblemFiles::link(const Problem &problem) const
{
    if (!ProblemSharing::shareable(site_.toStdString()))
        return {};
    return QString::fromStdString(sharing_.link(site_.toStdString(), problem));
}

// exec() runs its own event loop until the sheet closes, so the handlers can refer to the local
// sheet. They close it before the file dialog opens, and the save handler holds its own copy of
// the problem.
void ProblemFiles::shareProblem(const Problem &problem)
{
    ShareSheet sheet(shown(), link(problem), QString::fromUtf8(sharing::kNoAddressOnDesktop));
    connect(&sheet, &ShareSheet::saveAsked, this, [this, &sheet, problem] {
        sheet.accept();
        saveByDialog(problem);
    });
    connect(&sheet, &ShareSheet::openAsked, this, [this, &sheet] {
        sheet.accept();
        openByDialog();
    });
    sheet.exec();
}

void ProblemFiles::act(PresenterAction action)
{
    switch (action) {
    case PresenterAction::problemText: {
        const Problem &problem = lesson_.problem();
        // An empty title or text is replaced by a fixed phrase, so the cover is not left blank.
        window_.presenter().coverWithText(
            QString::fromStdString(problem.title.empty() ? std::string(kUntitledProblem) : problem.title),
            QString::fromStdString(problem.text.empty() ? std::string(kNoProblemText) : problem.text));
        break;
    }
    case PresenterAction::shareSheet: shareProblem(lesson_.problem()); break;
    case PresenterAction::saveProblem: saveByDialog(lesson_.problem()); break;
    case PresenterAction::openProblem: openByDialog(); break;
    default: break;
    }
}

void ProblemFiles::openByDialog()
{
    const QString path = QFileDialog::getOpenFileName(&shown(), QString::fromUtf8(sharing::kOpen), {},
                                                      QString::fromUtf8(sharing::kFileFilter));
    // The path is empty when the dialog was cancelled.
    if (!path.isEmpty())
        open(path);
}

void ProblemFiles::saveByDialog(const Problem &problem)
{
    const QString path = QFileDialog::getSaveFileName(&shown(), QString::fromUtf8(sharing::kSave),
                                                      QString::fromStdString(ProblemSharing::fileName(problem)),
                                                      QString::fromUtf8(sharing::kFileFilter));
    if (!path.isEmpty())
        write(path, problem);
}

void ProblemFiles::refuse(const QString &title, const std::string &why)
{
    window_.presenter().coverWithText(title, QString::fromStdString(why));
}

// Sees the window's events before the window does. Returning false passes a drag on untouched, as
// when it brings two files; returning true ends its handling here.
bool ProblemFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves them.
        auto *drag = static_cast<QDropEvent *>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        // The drop counts as accepted even if open() then refuses the file; the reason appears on
        // the screen.
        drop->acceptProposedAction();
        open(path);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lesson
