#include "lesson/window/lesson.h"

#include "lesson/problem/designed_problem.h"
#include "lesson/scenario/initial_screen.h"
#include "lesson/scenario/scenario_runs.h"
#include "lesson/scenario/speed_text.h"
#include "lesson/window/layout.h"

namespace lesson {
namespace {

// The pause shows as the minute box taking the face of "次", the button that
// steps the held run: seen from the back row, and nothing moves.
Rgb pauseCue() { return LessonLayout::findControl(CommandKind::next)->back; }

} // namespace

Lesson::Lesson(LessonView &view, EventPump &pump, int maxRunDepth)
    : problem_(designedProblem()),
      steps_(problem_),
      view_(view, LessonLayout::laidOutScene()),
      pump_(view_, pump),
      narratingPump_(pump_, [this](bool mayShow) { narrate(mayShow); }),
      drawing_(view),
      clock_(view_, narratingPump_),
      memo_(view_, drawing_),
      overlays_(view_, drawing_, LessonLayout::mapGuideSpans()),
      initialScreen_(std::make_unique<InitialScreen>(view_, drawing_, clock_, memo_, overlays_, problem_, steps_)),
      runs_(std::make_unique<ScenarioRuns>(view_, drawing_, clock_, *initialScreen_, overlays_, steps_,
                                           maxRunDepth > 0 ? maxRunDepth : ScenarioRuns::kMaxDepth))
{
    clock_.setSpeed(speedMilliseconds(LessonLayout::findControl(LessonLayout::kSpeedBox)->text));
    overlays_.meetings().useProblem(problem_, steps_);
    overlays_.equations().useProblem(steps_);
}

Lesson::~Lesson() = default;

void Lesson::load()
{
    initialScreen_->load();
    narrate();
    view_.present();
}

void Lesson::handle(const Command &command)
{
    // Once the lesson has ended, what was still queued goes nowhere.
    if (quitting())
        return;
    using K = CommandKind;
    switch (command.kind) {
    case K::none: break;
    case K::startScenario:
        if (command.arg >= 0 && command.arg < kScenarioCount) {
            narration_.runAsked(Scenario(command.arg));
            runs_->run(Scenario(command.arg));
            narration_.runReturned(narrationNow(), view_.scene().spoken);
        }
        break;
    case K::reset: initialScreen_->reset(); break;
    case K::toggleSimulation: simulationToggled(); break;
    case K::quit: quit(); break;
    case K::next:
        // A key asks as a click would: not while "次" is disabled.
        if (clock_.nextShown())
            clock_.releaseStep();
        break;
    case K::togglePause: togglePause(); break;
    case K::toggleMemo: memo_.toggleMemo(); break;
    case K::choosePen: memo_.choosePen(command.arg); break;
    case K::penPressed: memo_.penPressed(command.at.x, command.at.y, command.arg != 0); break;
    case K::penMoved: memo_.penMoved(command.at.x, command.at.y); break;
    case K::penReleased: memo_.penReleased(); break;
    case K::penCancelled: memo_.penCancelled(); break;
    case K::stepBack: stepBack(); break;
    case K::undoInk: memo_.undo(); break;
    case K::redoInk: memo_.redo(); break;
    case K::clearInk: memo_.clearInk(); break;
    case K::toggleTrace: toggleTrace(); break;
    case K::toggleLineNames: cycleLineNames(); break;
    case K::revealMeeting: overlays_.meetings().revealNext(); break;
    case K::toggleCheck:
        if (command.arg >= 0 && command.arg < kCheckCount)
            toggleCheck(Check(command.arg));
        break;
    case K::endRuns: runs_->endAll(); break;
    case K::setSpeed: clock_.setSpeed(command.arg); break;
    case K::takeProblem: break; // the shell's own: it holds the problem
    }
    takeNextProblem();
    narrate();
    view_.present();
}

bool Lesson::workAhead() { return steps_.workAhead() || narration_.workAhead(problem_); }

void Lesson::useProblem(Problem problem)
{
    if (quitting())
        return;
    nextProblem_ = std::move(problem);
    // Runs waiting for the teacher run the problem they started with: they
    // end first, and the outermost command puts the new one in.
    if (runs_->depth() > 0)
        runs_->endAll();
    takeNextProblem();
    narrate();
    view_.present();
}

void Lesson::takeNextProblem()
{
    if (!nextProblem_ || runs_->depth() > 0)
        return;
    problem_ = std::move(*nextProblem_);
    nextProblem_.reset();
    steps_ = ProblemSteps(problem_);
    initialScreen_->showProblem();
    narration_.problemChanged();
    initialScreen_->reset();
}

void Lesson::simulationToggled()
{
    view_.setChecked(Check::simulation, !view_.isChecked(Check::simulation));
    initialScreen_->reset();
    // With the figures off, the graph trace is switched on.
    if (!view_.isChecked(Check::simulation))
        view_.setChecked(Check::trace, true);
}

void Lesson::toggleCheck(Check check)
{
    if (check == Check::simulation)
        simulationToggled();
    else
        view_.setChecked(check, !view_.isChecked(check));
}

void Lesson::quit()
{
    // A second quit (closing the window while the first unwinds) must not
    // close it again.
    if (clock_.ended())
        return;
    clock_.end();
    view_.closeWindow();
}

void Lesson::togglePause()
{
    if (clock_.ended())
        return;
    const bool paused = !clock_.paused();
    view_.setTextBack(TextBox::minute, paused ? std::optional<Rgb>(pauseCue()) : std::nullopt);
    clock_.setPaused(paused);
}

Narration::Now Lesson::narrationNow()
{
    return {problem_, view_.scene(), clock_.minute(), clock_.paused(), drawing_.tracesShown(), drawing_.traceCount(),
            runs_->depth(), pump_.tickCount()};
}

void Lesson::narrate(bool heardNext) { narration_.observe(narrationNow(), view_.scene().spoken, heardNext); }

int Lesson::runDepth() const { return runs_->depth(); }

void Lesson::stepBack()
{
    // With no wait to step back, a manual run that has ended is stepped
    // back into.
    if (!clock_.stepBack())
        runs_->stepBackIntoEnded();
}

void Lesson::toggleTrace()
{
    const bool hide = drawing_.tracesShown();
    // The names would give the lines away: they hide with them.
    drawing_.showTraces(!hide);
    overlays_.refreshHeads();
    overlays_.meetings().refresh();
    view_.setCueVisible(Cue::traceHidden, hide);
}

void Lesson::cycleLineNames()
{
    LineEquations &equations = overlays_.equations();
    const bool names = !overlays_.namesShown() || !equations.shown();
    equations.setShown(overlays_.namesShown() && !equations.shown());
    overlays_.setNamesShown(names);
    // The readouts make way for the names and 式.
    overlays_.meetings().refresh();
}

} // namespace lesson
