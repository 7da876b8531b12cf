#include "lesson/window/lesson.h"

#include "lesson/scenario/initial_screen.h"
#include "lesson/scenario/scenario_runs.h"
#include "lesson/window/layout.h"

namespace lesson {
namespace {

// The pause shows as the minute box taking the face of "次", the button that
// steps the held run: seen from the back row, and nothing moves.
Rgb pauseCue() { return LessonLayout::findControl(CommandKind::next)->back; }

} // namespace

Lesson::Lesson(LessonView &view, EventPump &pump, int maxRunDepth)
    : view_(view),
      drawing_(view_),
      clock_(view_, pump),
      memo_(view_, drawing_),
      overlays_(view_, drawing_),
      initialScreen_(std::make_unique<InitialScreen>(view_, drawing_, clock_, memo_, overlays_)),
      runs_(std::make_unique<ScenarioRuns>(view_, drawing_, clock_, *initialScreen_, overlays_,
                                           maxRunDepth > 0 ? maxRunDepth : ScenarioRuns::kMaxDepth))
{
}

Lesson::~Lesson() = default;

void Lesson::load() { initialScreen_->load(); }

void Lesson::handle(const Command &command)
{
    // Once the lesson has ended, what was still queued goes nowhere.
    if (quitting())
        return;
    using K = CommandKind;
    switch (command.kind) {
    case K::none: break;
    case K::startScenario:
        if (command.arg >= 0 && command.arg < kScenarioCount)
            start(Scenario(command.arg));
        break;
    case K::reset: reset(); break;
    case K::toggleSimulation: simulationToggled(); break;
    case K::quit: quit(); break;
    case K::next:
        // A key asks as a click would: not while "次" is disabled.
        if (clock_.nextShown())
            next();
        break;
    case K::togglePause: togglePause(); break;
    case K::toggleMemo: toggleMemo(); break;
    case K::choosePen: choosePen(command.arg); break;
    case K::penPressed: penPressed(command.at.x, command.at.y, command.arg != 0); break;
    case K::penMoved: penMoved(command.at.x, command.at.y); break;
    case K::penReleased: penReleased(); break;
    case K::penCancelled: memo_.penCancelled(); break;
    case K::stepBack: stepBack(); break;
    case K::undoInk: memo_.undo(); break;
    case K::redoInk: memo_.redo(); break;
    case K::clearInk: memo_.clearInk(); break;
    case K::toggleTrace: toggleTrace(); break;
    case K::toggleLineNames: toggleLineNames(); break;
    case K::endRuns: runs_->endAll(); break;
    }
}

void Lesson::reset() { initialScreen_->reset(); }

void Lesson::simulationToggled()
{
    reset();
    // With the figures off, the graph trace is switched on.
    if (!view_.isChecked(Check::simulation))
        view_.setChecked(Check::trace, true);
}

void Lesson::quit()
{
    // A second quit (closing the window while the first unwinds) must not
    // overwrite the status.
    if (clock_.ended())
        return;
    clock_.end();
    exitStatus_ = 0;
    view_.closeWindow();
}

void Lesson::next() { clock_.releaseStep(); }

void Lesson::togglePause()
{
    if (clock_.ended())
        return;
    const bool paused = !clock_.paused();
    view_.setTextBack(TextBox::minute, paused ? std::optional<Rgb>(pauseCue()) : std::nullopt);
    clock_.setPaused(paused);
}

void Lesson::start(Scenario scenario) { runs_->run(scenario); }

int Lesson::runDepth() const { return runs_->depth(); }

void Lesson::toggleMemo() { memo_.toggleMemo(); }

void Lesson::choosePen(int index) { memo_.choosePen(index); }

void Lesson::penPressed(float x, float y, bool straight) { memo_.penPressed(x, y, straight); }

void Lesson::penMoved(float x, float y) { memo_.penMoved(x, y); }

void Lesson::penReleased() { memo_.penReleased(); }

void Lesson::stepBack() { clock_.stepBack(); }

void Lesson::toggleTrace()
{
    const bool hide = drawing_.tracesShown();
    // The names would give the lines away: they hide with them.
    drawing_.showTraces(!hide);
    overlays_.refreshHeads();
    view_.setCueVisible(Cue::traceHidden, hide);
}

void Lesson::toggleLineNames() { overlays_.setNamesShown(!overlays_.namesShown()); }

} // namespace lesson
