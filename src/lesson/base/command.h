#pragma once

#include "lesson/base/geometry.h"
#include "lesson/base/scene.h"
#include "lesson/base/scenario.h"

#include <cstdint>
#include <span>

namespace lesson {

// What a control, a key or a pointer can ask of the lesson. The layout
// table names the command each control sends, the key table the command
// each teacher's key sends; the shells only deliver them, to Lesson::handle.
enum class CommandKind : std::int32_t {
    none,              // a control that asks nothing of the lesson (a text box, a frame)
    startScenario,     // arg: the Scenario
    reset,             // 「初期画面」
    toggleSimulation,  // the シミュレーション box was clicked
    quit,              // 「終了」, and closing the window
    next,              // 「次」: nothing while it is disabled
    togglePause,       // P and the Pause key
    toggleMemo,        // 「メモ」
    choosePen,         // arg: the pen button's index
    penPressed,        // at: panel pixels; any button, a finger or a pen; arg 1: Shift held
    penMoved,
    penReleased,
    penCancelled,      // the stroke in progress was the start of a gesture: it draws nothing
    stepBack,          // PageUp, ←: the waiting run one minute back
    undoInk,           // Ctrl+Z: the last stroke, or clearing all ink, taken back
    redoInk,           // Ctrl+Y, Ctrl+Shift+Z
    clearInk,          // Delete: every stroke off the panel, traces and labels left
    toggleTrace,       // H: the trace hidden, to predict, then shown
    toggleLineNames,   // L: each line's name at its head
    endRuns,           // the nesting limit's notice: every run ended, then the initial screen
    toggleCheck,       // arg: the Check whose box was clicked (but the シミュレーション box's is toggleSimulation)
    setSpeed,          // arg: the speed box's milliseconds, as speedMilliseconds reads its text
    revealMeeting,     // M: the next meeting of the lines drawn, or, with none left, none
    takeProblem,       // the problem the shell holds (its editor's, or a file's or a link's, checked),
                       // which it puts in the window with Lesson::useProblem when the command comes
                       // round, as a problem cannot travel in a command
};

struct Command {
    CommandKind kind = CommandKind::none;
    std::int32_t arg = 0;
    PointF at{};

    static constexpr Command of(CommandKind kind, std::int32_t arg = 0) { return {kind, arg, {}}; }
    static constexpr Command scenario(Scenario scenario) { return {CommandKind::startScenario, std::int32_t(scenario), {}}; }
    static constexpr Command pen(CommandKind kind, PointF at) { return {kind, 0, at}; }
    static constexpr Command check(Check check) { return {CommandKind::toggleCheck, std::int32_t(check), {}}; }
    friend bool operator==(const Command &, const Command &) = default;
};

// The pen's commands only draw: none of them waits for time or the teacher,
// whatever the lesson is doing. A shell whose nested waits are costly may
// run them on the stack of the wait that took them.
constexpr bool commandNeverWaits(CommandKind kind)
{
    return kind >= CommandKind::penPressed && kind <= CommandKind::penCancelled;
}

// Each command's name, for a shell that must speak of commands in words
// (the page's script learns the numbers by these names).
struct CommandName {
    CommandKind kind;
    const char *name;
};
std::span<const CommandName> commandNames();

} // namespace lesson
