#include "lesson/problem/designed_problem.h"

namespace lesson {

// designed.json's bytes, compiled in at build time.
extern const unsigned char kDesignedProblemFile[];
extern const std::size_t kDesignedProblemFileSize;

std::string_view designedProblemFile()
{
    return {reinterpret_cast<const char *>(kDesignedProblemFile), kDesignedProblemFileSize};
}

// designedProblem() is written at build time from the same file, by the
// problem reader itself (designed_problem_source.cpp), so that the window
// starts with no file to read: in the page, reading it cost more than
// building the whole lesson.

} // namespace lesson
