#include "lesson/scenario/run_history.h"

#include <utility>

namespace lesson {

void RunHistory::record(RunFrame frame)
{
    // A reset wiped the screen the older frames were drawn on.
    if (!frames_.empty() && frames_.back().screen != frame.screen) {
        frames_.clear();
        earliest_ = earliest_ >= 0 ? 0 : -1;
    }
    frames_.push_back(std::move(frame));
}

void RunHistory::waitedForTeacher()
{
    if (earliest_ < 0)
        earliest_ = int(frames_.size()) - 1;
}

bool RunHistory::canStepBack(int screen) const
{
    return earliest_ >= 0 && int(frames_.size()) - 1 > earliest_ && frames_.back().screen == screen;
}

void RunHistory::stepBack() { frames_.pop_back(); }

} // namespace lesson
