// The page's entry: builds the lesson window in the page, starts the lesson, then hands the
// browser its loop back with the runtime kept alive. Each queued command
// enters again through ll_dispatch, unless a wait in progress takes it.

#include "lesson/window/lesson.h"
#include "lesson/window/screen_fit.h"
#include "page/page_builder.h"
#include "page/page_editor.h"
#include "page/page_menu.h"
#include "page/page_problem.h"
#include "page/web_event_pump.h"
#include "page/web_lesson_view.h"

#include <emscripten.h>

#include <memory>

namespace {

struct Page {
    lesson::web::PageHandles handles = lesson::web::PageBuilder::build();
    lesson::web::WebLessonView view{handles};
    std::unique_ptr<lesson::Lesson> lesson;
    std::unique_ptr<lesson::web::WebEventPump> pump;
};

Page *page = nullptr;

} // namespace

EM_JS(void, ll_shown, (int panel), { LL.shown(panel); });

// Whether some of what the runs will ask for is still to be worked out
// ahead, for the page to go on with while idle. (A call that waited comes
// back through the fibers' switches, which drop what the export returns.)
EM_JS(void, ll_ahead_left, (int left), { LL.aheadLeft = !!left; });

// What is queued, then one more of what the runs will ask for, worked out
// ahead. Once none is left, the pen's points ask the page for no idle time.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_dispatch()
{
    if (!page)
        return;
    page->pump->dispatchPending();
    ll_ahead_left(page->lesson->workAhead() ? 1 : 0);
}

// The panel's drawing at a new scale: drawn again from what the core holds.
// It may run beside a suspended wait: it only reads the core's list.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_redraw_panel()
{
    if (page && page->lesson)
        page->lesson->drawing().repaint();
}

// The scale full screen would show the window at on a screen of this size,
// for the panel's picture kept at it.
extern "C" EMSCRIPTEN_KEEPALIVE double ll_full_screen_scale(double width, double height)
{
    return lesson::fitToScreen(width, height).scale;
}

// 1 when a press on a value box in the panel is the pen's (memo mode), 0
// when the box keeps it, to select its figure. It only reads the core.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_pen_over_boxes()
{
    return page && page->lesson && page->lesson->penDrawsOverValueBoxes() ? 1 : 0;
}

// While the page is idle: a slice of what the runs will ask for, worked out
// ahead, short enough not to keep a click or the pen waiting. 1 while some
// is left. Never while a command runs.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_work_ahead()
{
    constexpr double kSliceMs = 3;
    if (!page || !page->lesson)
        return 0;
    const double until = emscripten_get_now() + kSliceMs;
    while (page->lesson->workAhead())
        if (emscripten_get_now() >= until)
            return 1;
    return 0;
}

const lesson::Scene *lesson::web::shownScene() { return page && page->lesson ? &page->lesson->scene() : nullptr; }

extern "C" void ll_fit();

const lesson::Problem &lesson::web::windowProblem() { return page->lesson->problem(); }

int main()
{
    ll_fit();         // the window's scale before anything is built or drawn at it
    page = new Page; // lives as long as the page
    page->pump = std::make_unique<lesson::web::WebEventPump>(
        [](const lesson::Command &command) {
            // The editor's problem, or else a file's or a link's.
            if (command.kind != lesson::CommandKind::takeProblem)
                page->lesson->handle(command);
            else if (std::optional<lesson::Problem> problem = lesson::web::takeEditedProblem())
                page->lesson->useProblem(std::move(*problem));
            else
                lesson::web::takeProblemCommand(command);
        },
        [] { return page->lesson->runDepth(); });
    // Runs nest as deep as on the desktop: each nested run waits on stacks
    // of its own (the pump's fibers), so the browser's stack holds only one
    // run's frames at a time, and the page held 3,000 in every engine.
    page->lesson = std::make_unique<lesson::Lesson>(page->view, *page->pump);
    page->lesson->load(); // before the window is first shown
    lesson::web::setProblemLesson(*page->lesson);
    ll_shown(page->handles.panel);
    return 0;
}
