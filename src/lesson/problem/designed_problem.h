#pragma once

#include "lesson/problem/problem.h"

#include <string_view>

namespace lesson {

// The lesson's own problem, Ａさん, Ｂさん and the bus, as its file
// (designed.json) says it: the window opens on it, and 「もとの問題にもどす」
// returns to it.
std::string_view designedProblemFile();
const Problem &designedProblem();

} // namespace lesson
