/*
 * Turns a queued page event into at most one call on the lesson, passing on only the fields its
 * kind uses.
 */
#include "page/page_events.h"

#include "lesson/window/lesson.h"

namespace lesson::web {

void PageEventDispatcher::dispatch(const PageEvent &event)
{
    // Once the lesson has ended, what was still queued goes nowhere.
    if (lesson_.quitting())
        return;
    using K = PageEventKind;
    // A kind outside the enum matches no case and is dropped without effect.
    switch (event.kind) {
    case K::scenario:
        // The range is checked before the cast: -1 and kScenarioCount itself are ignored, and the
        // running scenario stays.
        if (event.arg >= 0 && event.arg < kScenarioCount)
            lesson_.start(Scenario(event.arg));
        break;
    case K::reset: lesson_.reset(); break;
    case K::simulation: lesson_.simulationToggled(); break;
    case K::quit: lesson_.quit(); break;
    case K::next: lesson_.next(); break;
    case K::memo: lesson_.toggleMemo(); break;
    case K::pen: lesson_.choosePen(event.arg); break;
    case K::penPressed: lesson_.penPressed(event.x, event.y); break;
    case K::penMoved: lesson_.penMoved(event.x, event.y); break;
    // Any x and y in a release are ignored.
    case K::penReleased: lesson_.penReleased(); break;
    case K::pause: lesson_.togglePause(); break;
    }
}

} // namespace lesson::web
