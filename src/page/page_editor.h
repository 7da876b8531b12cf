#pragma once

#include "lesson/problem/problem.h"

#include <optional>

namespace lesson::web {

// The page's problem editor: the core's form, which the script lays out as
// the form's table says, one labelled input a field. Its entries (ll_editor_*)
// may run beside a suspended wait: they change only the form, and a problem
// to start goes to the lesson as a queued command.

// The problem 「この問題で始める」 or 「もとの問題にもどす」 queued for the
// window, taken once by the command's dispatch.
std::optional<Problem> takeEditedProblem();

// The window's problem, as the lesson holds it (main.cpp).
const Problem &windowProblem();

} // namespace lesson::web
