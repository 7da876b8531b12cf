// The page's entry: builds Form1 in the page, runs its Load, then hands the
// browser its loop back with the runtime kept alive. Each page event enters
// again through ll_dispatch, unless a wait in progress takes it.

#include "lesson/window/lesson.h"
#include "lesson/window/teacher_keys.h"
#include "page/page_builder.h"
#include "page/page_events.h"
#include "page/web_event_pump.h"
#include "page/web_lesson_view.h"

#include <emscripten.h>

#include <memory>

namespace {

struct Page {
    lesson::web::PageHandles handles = lesson::web::PageBuilder::build();
    lesson::web::WebLessonView view{handles};
    std::unique_ptr<lesson::Lesson> lesson;
    std::unique_ptr<lesson::web::PageEventDispatcher> dispatcher;
    std::unique_ptr<lesson::web::WebEventPump> pump;
};

Page *page = nullptr;

} // namespace

EM_JS(void, ll_shown, (int panel), { LL.shown(panel); });

// What a key press does, asked by the page's key listener as the key
// arrives, so it knows at once whether the key is the lesson's. It runs
// beside a suspended wait: it only reads the one table of the keys.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_key_action(int key, int flags)
{
    lesson::KeyPress press;
    press.key = lesson::TeacherKey(key);
    press.repeat = flags & 1;
    press.typing = flags & 2;
    press.selection = flags & 4;
    press.covered = flags & 8;
    press.fullScreen = flags & 16;
    return int(lesson::keyAction(press));
}

extern "C" EMSCRIPTEN_KEEPALIVE void ll_dispatch()
{
    if (page)
        page->pump->dispatchPending();
}

int main()
{
    page = new Page; // lives as long as the page
    page->pump = std::make_unique<lesson::web::WebEventPump>(
        [](const lesson::web::PageEvent &event) { page->dispatcher->dispatch(event); },
        [] { return page->lesson->runDepth(); });
    page->lesson = std::make_unique<lesson::Lesson>(page->view, *page->pump);
    page->dispatcher = std::make_unique<lesson::web::PageEventDispatcher>(*page->lesson);
    page->lesson->load(); // Form1's Load: before the window is first shown
    ll_shown(page->handles.panel);
    return 0;
}
