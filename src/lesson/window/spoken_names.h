#pragma once

#include "lesson/base/scene.h"

#include <span>
#include <string>
#include <string_view>

namespace lesson {

// The name a screen reader gives each control of the layout, as the window
// shows it: its caption without the spaces that only spread it out, or the
// label painted beside it; a scenario button adds its frame's caption, as
// the two frames hold buttons of the same captions.
struct SpokenName {
    const char *control; // the layout's name
    const char *name;
};
std::span<const SpokenName> spokenNames();
// nullptr for a name the layout does not have.
const char *spokenName(std::string_view control);
const char *spokenName(Check check);
// A scenario button's name for the caption the window's problem gives it:
// 「バ　ス」 in the automatic frame is 「バス（自動）」.
std::string spokenName(Scenario scenario, std::string_view caption);

} // namespace lesson
