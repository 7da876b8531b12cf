#pragma once

#include "desktop/painted_scene.h"
#include "lesson/base/command.h"
#include "lesson/window/teacher_keys.h"

#include <functional>

#include <QWidget>

class QButtonGroup;

namespace lesson {

class ActionMenuPopup;
class GraphPanel;
class Lesson;
class PanelSurface;
class PresenterScreen;
class ProblemEditor;
class WindowKeys;

// The lesson window: its controls from the layout table, and its
// labels, shapes and lines painted behind them.
class LessonWindow : public QWidget {
    Q_OBJECT
public:
    explicit LessonWindow(QWidget *parent = nullptr);
    ~LessonWindow() override;

    // Wires every control, the teacher's keys and the pen to `lesson`.
    void attach(Lesson &lesson);
    // Who does the problem's keys: its text, sharing, saving and opening.
    void setProblemActions(std::function<void(PresenterAction)> act);
    // Hands `command` to the lesson. Where memory can be had no more, the
    // lesson stops there: nothing more is taken, what is drawn stays on the
    // screen, and a bar along the bottom tells the teacher why.
    void send(const Command &command);
    bool stopped() const { return stopped_; }

    GraphPanel *panel() const { return panel_; }
    PanelSurface *surface() const;
    QButtonGroup *penButtons() const { return penButtons_; }
    PaintedScene &scene() { return scene_; }
    // Full screen, the black screen and the key sheet.
    PresenterScreen &presenter() const { return *presenter_; }
    // The problem editor (E), made the first time it is asked for: most
    // lessons never open it, and making it would delay the first frame.
    ProblemEditor &problemEditor();
    // Every key's action without a keyboard, held open on the title.
    ActionMenuPopup &actionMenu() const { return *menu_; }

    // A control of the layout by its name.
    template <class W = QWidget>
    W *control(const char *name) const
    {
        return findChild<W *>(QString::fromUtf8(name));
    }

    // Where a painted item of the window stands now (window pixels); for a
    // line its bounding box. Empty for an unknown name.
    QRectF itemRect(const QString &name) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildItems();
    void buildControls();
    void buildNotice();
    void buildFocusChain();
    void stop();

    PaintedScene scene_;
    GraphPanel *panel_ = nullptr;
    QButtonGroup *penButtons_ = nullptr;
    Lesson *lesson_ = nullptr;
    PresenterScreen *presenter_ = nullptr;
    WindowKeys *keys_ = nullptr;
    ProblemEditor *editor_ = nullptr;
    ActionMenuPopup *menu_ = nullptr;
    bool stopped_ = false;
};

} // namespace lesson
