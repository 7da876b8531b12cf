// Any bytes at all, as a problem file or a link's fragment from outside: the reader refuses or
// accepts without fault, and what it accepts saves and opens again as the
// same problem.
#include "lesson/problem/meetings.h"
#include "lesson/problem/problem_format.h"
#include "lesson/problem/problem_link.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lesson;
    const std::string_view bytes{reinterpret_cast<const char *>(data), size};
    // The same bytes as a link's fragment: refused or read, never a fault.
    const ProblemRead linked = readProblemFragment(std::string(kProblemFragment) + std::string(bytes));
    if (!linked.problem && linked.error.empty())
        std::abort();
    // And as the shorter link's: its bytes, or why not, never a fault.
    const DeflatedLink shorter = readDeflatedFragment(std::string(kDeflatedFragment) + std::string(bytes));
    if (!shorter.deflated && shorter.error.empty())
        std::abort();
    const ProblemRead read = readProblem(bytes);
    if (!read.problem) {
        if (read.error.empty())
            std::abort();
        return 0;
    }
    const ProblemRead again = readProblem(writeProblem(*read.problem, read.kept));
    if (!again.problem || *again.problem != *read.problem)
        std::abort();
    const ProblemRead shared = readProblemFragment(problemFragment(read.kept));
    if (!shared.problem || *shared.problem != *read.problem)
        std::abort();
    std::vector<Trip> trips;
    for (const Mover &mover : read.problem->movers)
        trips.push_back(tripOf(mover, read.problem->minutes));
    for (std::size_t i = 0; i < trips.size(); ++i)
        for (std::size_t j = i + 1; j < trips.size(); ++j)
            for (const Meeting &meeting : meetingsOf(trips[i], trips[j]))
                if (meeting.to < meeting.from)
                    std::abort();
    return 0;
}
