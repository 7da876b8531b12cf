/*
 * Moves the lesson between its own window and a full-screen view, and keeps the panel's picture
 * scale and the cover in step with whichever is shown. Each switch ends the pen stroke, changes
 * windows, sets the panel's scale and then has the cover follow the shown window. An event filter
 * on the window prepares the full-screen picture when it is shown, and leaves full screen when it
 * is hidden by something other than a switch.
 */
#include "desktop/presenter_screen.h"

#include "desktop/full_screen_view.h"
#include "lesson/window/layout.h"
#include "desktop/panel_surface.h"
#include "lesson/window/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

namespace lesson {

PresenterScreen::PresenterScreen(QWidget &window, PanelSurface &panel)
    : QObject(&window), window_(window), panel_(panel), cover_(new ScreenCover(&window))
{
    // The lesson taken off the screen (it is ending) takes the full screen with it.
    window.installEventFilter(this);
}

PresenterScreen::~PresenterScreen()
{
    if (view_)
        view_->release();
}

// The view is kept after the first use, so its existence alone doesn't mean full screen.
bool PresenterScreen::fullScreen() const { return view_ && view_->presented(); }

FullScreenView *PresenterScreen::fullScreenView() const { return fullScreen() ? view_.get() : nullptr; }

QWidget &PresenterScreen::shownWindow() const
{
    return fullScreen() ? static_cast<QWidget &>(*view_) : static_cast<QWidget &>(window_);
}

bool PresenterScreen::listOpen() const
{
    // Any popup of the application counts here, not just the speed list.
    return QApplication::activePopupWidget() || (fullScreen() && view_->popupOpen());
}

bool PresenterScreen::shows(const QWidget *topLevel) const
{
    return topLevel == &window_ || (fullScreen() && topLevel == view_.get());
}

void PresenterScreen::enterFullScreen()
{
    if (fullScreen())
        return;
    // While this is set, eventFilter doesn't take a Hide of the window for the end of the lesson.
    switching_ = true;
    panel_.endStroke();
    QScreen *screen = window_.screen();
    // Read before hiding. A lesson started full screen was never visible, so it has no place to
    // return to and leaveFullScreen doesn't move it.
    windowedPlaceKnown_ = window_.isVisible();
    if (windowedPlaceKnown_)
        windowedPlace_ = window_.pos();
    window_.hide();
    if (!view_) {
        view_ = std::make_unique<FullScreenView>();
        connect(view_.get(), &FullScreenView::scaleChanged, this, [this](qreal scale) {
            // Changes reported while the view isn't presenting are dropped; the scale on entry is
            // set after present().
            if (fullScreen())
                panel_.setPresentationScale(scale);
        });
    }
    view_->present(window_, screen);
    panel_.setPresentationScale(view_->scale());
    cover_->follow(shownWindow());
    switching_ = false;
}

void PresenterScreen::leaveFullScreen()
{
    if (!fullScreen())
        return;
    switching_ = true;
    panel_.endStroke();
    view_->release();
    view_->hide();
    // Done before the window shows again, so its first paint finds the picture for scale 1 in
    // front.
    panel_.setPresentationScale(1);
    // Back as designed, where it stood.
    window_.resize(LessonLayout::kClientWidth, LessonLayout::kClientHeight);
    if (windowedPlaceKnown_)
        window_.move(windowedPlace_);
    window_.show();
    window_.activateWindow();
    cover_->follow(shownWindow());
    switching_ = false;
}

void PresenterScreen::toggleFullScreen()
{
    if (fullScreen())
        leaveFullScreen();
    else
        enterFullScreen();
}

void PresenterScreen::cover(ScreenCover::Kind kind) { cover_->cover(shownWindow(), kind); }

void PresenterScreen::coverWithText(const QString &title, const QString &body)
{
    cover_->coverWithText(shownWindow(), title, body);
}

void PresenterScreen::uncover() { cover_->uncover(); }

// Returns false throughout, so the window still gets each event. The Show branch also runs when
// leaving full screen, which renews the kept scale if the screen has changed.
bool PresenterScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The panel keeps a picture at the scale its screen would show it full
    // screen, so that entering full screen draws no ink.
    if (watched == &window_ && event->type() == QEvent::Show && !fullScreen() && window_.screen()) {
        // The whole screen, not the available part, because full screen also covers the taskbar.
        const QSize screen = window_.screen()->geometry().size();
        panel_.keepPictureAt(fitToScreen(screen.width(), screen.height()).scale);
    }
    if (watched == &window_ && event->type() == QEvent::Hide && !switching_ && fullScreen()) {
        // Hidden while shown full screen: the lesson is ending.
        switching_ = true;
        // With switching_ set, a further Hide caused by the release doesn't enter this branch
        // again.
        view_->release();
        view_->hide();
        switching_ = false;
    }
    return false;
}

} // namespace lesson
