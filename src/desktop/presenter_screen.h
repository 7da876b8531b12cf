#pragma once

#include "desktop/screen_cover.h"

#include <QObject>
#include <QPoint>

#include <memory>

namespace lesson {

class FullScreenView;
class PanelSurface;

// How the lesson window stands in front of the class: as designed, or full
// screen scaled to fit; and the black screen and the key sheet in front of
// it. Switching keeps everything: the same widgets, the same run, and the
// panel's drawing re-made at the new scale.
class PresenterScreen : public QObject {
    Q_OBJECT
public:
    // Shows `window`, whose graph panel's drawing `panel` is kept at the
    // pixels of the scale it is shown at.
    PresenterScreen(QWidget &window, PanelSurface &panel);
    ~PresenterScreen() override;

    void enterFullScreen();
    void leaveFullScreen();
    void toggleFullScreen();
    bool fullScreen() const;
    // The full-screen view while the lesson is in it, else null.
    FullScreenView *fullScreenView() const;

    // The black screen or the key sheet, until uncover().
    void cover(ScreenCover::Kind kind);
    void coverWithText(const QString &title, const QString &body);
    void uncover();
    bool covered() const { return cover_->covering(); }
    const ScreenCover &screenCover() const { return *cover_; }

    // Whether a drop-down list of the window (the speed list) is open, as a
    // window of its own or full screen in the view's scene.
    bool listOpen() const;

    // Whether `topLevel` is a window that shows the lesson now.
    bool shows(const QWidget *topLevel) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &shownWindow() const;

    QWidget &window_;
    PanelSurface &panel_;
    std::unique_ptr<FullScreenView> view_;
    ScreenCover *cover_;
    QPoint windowedPlace_;
    bool windowedPlaceKnown_ = false;
    bool switching_ = false;
};

} // namespace lesson
