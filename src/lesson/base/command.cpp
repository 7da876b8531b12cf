#include "lesson/base/command.h"

#include <array>

namespace lesson {

namespace {

constexpr std::array kCommandNames = {
    CommandName{CommandKind::none, "none"},
    CommandName{CommandKind::startScenario, "startScenario"},
    CommandName{CommandKind::reset, "reset"},
    CommandName{CommandKind::toggleSimulation, "toggleSimulation"},
    CommandName{CommandKind::quit, "quit"},
    CommandName{CommandKind::next, "next"},
    CommandName{CommandKind::togglePause, "togglePause"},
    CommandName{CommandKind::toggleMemo, "toggleMemo"},
    CommandName{CommandKind::choosePen, "choosePen"},
    CommandName{CommandKind::penPressed, "penPressed"},
    CommandName{CommandKind::penMoved, "penMoved"},
    CommandName{CommandKind::penReleased, "penReleased"},
    CommandName{CommandKind::penCancelled, "penCancelled"},
    CommandName{CommandKind::stepBack, "stepBack"},
    CommandName{CommandKind::undoInk, "undoInk"},
    CommandName{CommandKind::redoInk, "redoInk"},
    CommandName{CommandKind::clearInk, "clearInk"},
    CommandName{CommandKind::toggleTrace, "toggleTrace"},
    CommandName{CommandKind::toggleLineNames, "toggleLineNames"},
    CommandName{CommandKind::toggleCheck, "toggleCheck"},
    CommandName{CommandKind::setSpeed, "setSpeed"},
};

} // namespace

std::span<const CommandName> commandNames() { return kCommandNames; }

} // namespace lesson
