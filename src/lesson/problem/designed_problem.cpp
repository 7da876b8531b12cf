#include "lesson/problem/designed_problem.h"

#include "lesson/problem/problem_format.h"

#include <cstdlib>

namespace lesson {

// designed.json's bytes, compiled in at build time.
extern const unsigned char kDesignedProblemFile[];
extern const std::size_t kDesignedProblemFileSize;

std::string_view designedProblemFile()
{
    return {reinterpret_cast<const char *>(kDesignedProblemFile), kDesignedProblemFileSize};
}

const Problem &designedProblem()
{
    static const Problem problem = [] {
        ProblemRead read = readProblem(designedProblemFile());
        // The project's own file: the tests read it too, so a fault in it
        // never reaches a classroom.
        if (!read.problem)
            std::abort();
        return std::move(*read.problem);
    }();
    return problem;
}

} // namespace lesson
