#pragma once

#include "lesson/base/command.h"
#include "lesson/problem/problem.h"

namespace lesson {
class Lesson;
}

namespace lesson::web {

// The lesson the page's problem entries put problems in.
void setProblemLesson(Lesson &lesson);

// A command the page's problems take: the problem a file or a link brought,
// put in the window once the command comes round. False for any other.
bool takeProblemCommand(const Command &command);

// The sharing sheet for `problem`: the window's (key S), or the editor's.
void shareProblem(const Problem &problem);

} // namespace lesson::web
