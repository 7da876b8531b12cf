#pragma once

#include "lesson/window/problem_sharing.h"
#include "lesson/window/teacher_keys.h"

#include <QObject>
#include <QString>

class QWidget;

namespace lesson {

class Lesson;
class LessonWindow;

// The window's problem on the desktop: saved and opened as a file (by a
// dialog, by dropping it on the window, from the command line), shared by
// the sharing sheet, and its text shown large. A file that is refused says
// why on the screen, and the lesson stays as it was.
class ProblemFiles : public QObject {
    Q_OBJECT
public:
    ProblemFiles(LessonWindow &window, Lesson &lesson);

    // The page's address, for the links; without one the sheet offers the file.
    void setSite(const QString &address) { site_ = address; }
    // The command line's: linear-lesson [--site=ADDRESS] [FILE], the page's
    // address and a problem file to open.
    void takeArguments(const QStringList &arguments);

    // Whether the problem at `path` was put in the window; if not, the
    // screen says why.
    bool open(const QString &path);
    // Whether the window's problem was written to `path`; if not, the
    // screen says why.
    bool save(const QString &path);
    // The sharing sheet for `problem`: the window's, or the editor's.
    void shareProblem(const Problem &problem);
    void act(PresenterAction action);

    // The sharing sheet's link for `problem`, or empty with no address.
    QString link(const Problem &problem) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openByDialog();
    void saveByDialog(const Problem &problem);
    bool write(const QString &path, const Problem &problem);
    void refuse(const QString &title, const std::string &why);
    QWidget &shown() const;

    LessonWindow &window_;
    Lesson &lesson_;
    ProblemSharing sharing_;
    QString site_;
};

} // namespace lesson
