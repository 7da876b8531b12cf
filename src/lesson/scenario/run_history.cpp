/*
 * Keeps a run's minutes as a stack of frames, newest last, with `earliest_` as the index of the
 * oldest frame a step back may reach, or -1 while there is none.
 */
#include "lesson/scenario/run_history.h"

#include <utility>

namespace lesson {

void showAgain(const Scene &frame, Scene &now)
{
    for (int i = 0; i < kSceneItemCount; ++i) {
        const ItemShown &was = frame.items[std::size_t(i)];
        ItemShown &item = now.items[std::size_t(i)];
        switch (rangeOf(i).role) {
        case ItemRole::figure:
            item.at = was.at;
            item.visible = was.visible;
            break;
        case ItemRole::line:
            if (i == sceneItem(Line::penPreview))
                break;
            item.at = was.at;
            item.to = was.to;
            item.visible = was.visible;
            break;
        case ItemRole::textBox:
            item.text = was.text;
            item.at = was.at;
            break;
        default: break;
        }
    }
}

void RunHistory::record(RunFrame frame)
{
    // A reset wiped the screen the older frames were drawn on.
    if (!frames_.empty() && frames_.back().screen != frame.screen) {
        frames_.clear();
        // The frame pushed next gets index 0, so a floor already set moves there; -1 stays, still
        // waiting for the teacher.
        earliest_ = earliest_ >= 0 ? 0 : -1;
    }
    frames_.push_back(std::move(frame));
}

void RunHistory::waitedForTeacher()
{
    // Only the first such wait sets the floor: with three frames recorded it becomes 2.
    if (earliest_ < 0)
        earliest_ = int(frames_.size()) - 1;
}

bool RunHistory::canStepBack(int screen) const
{
    // With no frames the count gives -1, which fails the second test before back() is reached.
    return earliest_ >= 0 && int(frames_.size()) - 1 > earliest_ && frames_.back().screen == screen;
}

void RunHistory::stepBack() { frames_.pop_back(); }

} // namespace lesson
