/*
 * Builds a table of command names at compile time and hands it out as a read-only span. The switch
 * is the single source: enumeratorNames calls it with 0, 1, 2 and so on to size the table, then
 * again to fill it.
 */
#include "lesson/base/command.h"

#include "lesson/base/enumerators.h"

namespace lesson {

namespace {

constexpr const char *nameOf(CommandKind kind)
{
    using K = CommandKind;
    switch (kind) {
    case K::none: return "none";
    case K::startScenario: return "startScenario";
    case K::reset: return "reset";
    case K::toggleSimulation: return "toggleSimulation";
    case K::quit: return "quit";
    case K::next: return "next";
    case K::togglePause: return "togglePause";
    case K::toggleMemo: return "toggleMemo";
    case K::choosePen: return "choosePen";
    case K::penPressed: return "penPressed";
    case K::penMoved: return "penMoved";
    case K::penReleased: return "penReleased";
    case K::penCancelled: return "penCancelled";
    case K::stepBack: return "stepBack";
    case K::undoInk: return "undoInk";
    case K::redoInk: return "redoInk";
    case K::clearInk: return "clearInk";
    case K::toggleTrace: return "toggleTrace";
    case K::toggleLineNames: return "toggleLineNames";
    case K::endRuns: return "endRuns";
    case K::toggleCheck: return "toggleCheck";
    case K::setSpeed: return "setSpeed";
    case K::revealMeeting: return "revealMeeting";
    case K::takeProblem: return "takeProblem";
    }
    // Ends the count: takeProblem is 23, so the call with 24 lands here and the table gets 24
    // entries.
    return nullptr;
}

constexpr auto kCommandNames = enumeratorNames<CommandName, CommandKind, nameOf>();

} // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const CommandName> commandNames() { return kCommandNames; }

} // namespace lesson
