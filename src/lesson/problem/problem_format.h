#pragma once

#include "lesson/problem/problem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lesson {

// What a problem file may hold. A file comes from outside (a colleague, a
// link, a download), so every count, length and range is bounded.
struct ProblemLimits {
    static constexpr std::size_t kFileBytes = 64 * 1024;
    static constexpr int kDepth = 8;
    static constexpr int kTitleChars = 40;
    static constexpr int kTextChars = 2000;
    static constexpr int kEndNameChars = 4;   // 「図書館」, 「公園」
    static constexpr int kClockChars = 13;    // as 「Ａさんが出発してからの時間」 fills the minute box's caption
    static constexpr int kNameChars = 3;      // as the name tags hold
    static constexpr int kMovers = 3;
    static constexpr int kLegs = 20;
    static constexpr int kRoadMetres = 100000;
    static constexpr int kAxisMinutes = 1440;
    static constexpr int kSpeed = 100000;     // metres a minute
    static constexpr int kDecimals = 2;
};

// A file refused: what is wrong, in words for the teacher.
struct ProblemRead {
    std::optional<Problem> problem;
    std::string error;
    // The file as read: saving the problem again keeps the fields this
    // version does not know.
    std::string kept;
};

ProblemRead readProblem(std::string_view utf8);

// The problem as a file of the format's version 1, with whatever `kept`
// (a file read before) holds that the problem does not say.
std::string writeProblem(const Problem &problem, std::string_view kept = {});

} // namespace lesson

namespace lesson {

// Why a file of `bytes` bytes is refused before it is read, or nothing.
std::string problemSizeRefusal(std::uint64_t bytes);

// A file written again on one line, with nothing between its tokens, for a
// link; the same file to the reader.
std::string compactProblemFile(std::string_view file);

} // namespace lesson
