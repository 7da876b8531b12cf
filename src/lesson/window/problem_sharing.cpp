/*
 * Carries a problem between the lesson and its shared forms: a file, a file name or a link. use()
 * remembers the accepted problem and the extra text its file held; file() writes that text back
 * while the problem compares equal. linkFile() compacts the result of file(), so link() carries
 * the same text.
 */
#include "lesson/window/problem_sharing.h"

#include "lesson/problem/problem_link.h"
#include "lesson/window/lesson.h"

namespace lesson {

std::string ProblemSharing::sizeRefusal(std::uint64_t bytes) { return problemSizeRefusal(bytes); }

ProblemRead ProblemSharing::readFile(std::string_view file) { return readProblem(file); }

ProblemRead ProblemSharing::readLink(std::string_view fragment) { return readProblemFragment(fragment); }

std::string ProblemSharing::use(Lesson &lesson, ProblemRead read)
{
    // An empty return means success, so a refusal without a message still needs words.
    if (!read.problem)
        return read.error.empty() ? std::string("問題が読めません。") : read.error;
    // Copied before the move below empties `read.problem`; file() compares against this copy.
    keptProblem_ = *read.problem;
    kept_ = std::move(read.kept);
    lesson.useProblem(std::move(*read.problem));
    return {};
}

std::string ProblemSharing::file(const Problem &problem) const
{
    // What the file said beyond this version is kept while its problem is
    // the window's; a problem from elsewhere (the editor) is written afresh.
    return writeProblem(problem, problem == keptProblem_ ? std::string_view(kept_) : std::string_view());
}

std::string ProblemSharing::fileName(const Problem &problem)
{
    std::string name;
    // Goes byte by byte; the unsigned cast keeps UTF-8 bytes above 0x7F from counting as control
    // characters. "A:B" gives "A_B.json".
    for (const char c : problem.title) {
        // Characters no desktop takes in a file's name.
        const bool refused = static_cast<unsigned char>(c) < ' ' || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += refused ? '_' : c;
    }
    return (name.empty() ? std::string("問題") : name) + sharing::kFileExtension;
}

std::string ProblemSharing::link(std::string_view address, const Problem &problem) const
{
    // Without a '#', find() gives npos and substr() keeps the whole address.
    const std::string_view page = address.substr(0, address.find('#'));
    return std::string(page) + problemFragment(linkFile(problem));
}

std::string ProblemSharing::linkFile(const Problem &problem) const { return compactProblemFile(file(problem)); }

std::string ProblemSharing::shorterLink(std::string_view address, std::string_view deflated, std::string_view link)
{
    std::string shorter = std::string(address.substr(0, address.find('#'))) + deflatedFragment(deflated);
    // On equal length the given link stays.
    return shorter.size() < link.size() ? shorter : std::string(link);
}

bool ProblemSharing::shareable(std::string_view address)
{
    return address.starts_with("https://") || address.starts_with("http://");
}

} // namespace lesson
