#include "lesson/memo/ink_history.h"

namespace lesson {

void InkHistory::apply(const Action &action, bool done)
{
    // A stroke done shows; a clearing done hides what it cleared, all at once.
    drawing_.showStrokes(action.strokes, action.clearing ? !done : done);
}

void InkHistory::forgetUndone()
{
    // Strokes taken back and not redone are gone for good, all at once.
    std::vector<int> gone;
    for (const Action &action : undone_) {
        if (!action.clearing)
            gone.push_back(action.strokes.front());
    }
    undone_.clear();
    drawing_.dropStrokes(gone);
}

void InkHistory::strokeDone(int stroke)
{
    forgetUndone();
    done_.push_back({false, {stroke}});
}

void InkHistory::clearInk()
{
    std::vector<int> shown = drawing_.shownStrokes();
    if (shown.empty())
        return;
    forgetUndone();
    done_.push_back({true, std::move(shown)});
    apply(done_.back(), true);
}

bool InkHistory::undo()
{
    if (done_.empty())
        return false;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    apply(undone_.back(), false);
    return true;
}

bool InkHistory::redo()
{
    if (undone_.empty())
        return false;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    apply(done_.back(), true);
    return true;
}

void InkHistory::clear()
{
    done_.clear();
    undone_.clear();
}

} // namespace lesson
