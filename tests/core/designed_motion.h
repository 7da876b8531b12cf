#pragma once

#include "lesson/problem/designed_problem.h"
#include "lesson/scenario/motion.h"

namespace lesson::test {

// The lesson's own movers where its problem, run as data, puts them.
inline const ProblemSteps &designedSteps()
{
    static const ProblemSteps steps(designedProblem());
    return steps;
}
inline MoverPosition asanAt(int minute) { return designedSteps().movers[0].at(minute); }
inline MoverPosition bsanAt(int minute) { return designedSteps().movers[1].at(minute); }
inline MoverPosition busAt(int minute) { return designedSteps().movers[2].at(minute); }

} // namespace lesson::test
