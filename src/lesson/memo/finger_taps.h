#pragma once

#include "lesson/base/command.h"
#include "lesson/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace lesson {

// Taps of several fingers on the panel: two undo, three redo, as drawing
// apps do. The fingers come down together: when a second one comes while
// the first has not yet drawn, the first finger's stroke was the start of
// the tap and is dropped. Once the first finger has drawn, a second one is
// no tap: the stroke stays, and nothing is undone.
class FingerTaps {
public:
    // How short and still a tap is: milliseconds from its first finger to
    // its last finger's lifting, and how far a finger may move (the screen's
    // pixels, as the fingers are reported).
    static constexpr double kTapMilliseconds = 500;
    static constexpr float kTapSlop = 12;

    // What a finger's coming down makes of it.
    enum class Down {
        draws,           // the only finger: it may draw
        tapDropsStroke,  // a tap begins: the stroke in progress is dropped
        inTap,           // one more finger of the tap in progress
        notTap,          // another finger while one draws: it does nothing
    };

    Down fingerDown(int id, PointF at, double ms)
    {
        fingers_[id] = {at, false};
        if (fingers_.size() < 2)
            return Down::draws;
        if (tap_) {
            tap_->fingers = std::max(tap_->fingers, int(fingers_.size()));
            return Down::inTap;
        }
        if (drawing_ || anyMoved()) {
            drawing_ = true;
            return Down::notTap;
        }
        tap_ = Tap{int(fingers_.size()), ms, false};
        return Down::tapDropsStroke;
    }

    void fingerMoved(int id, PointF at)
    {
        const auto finger = fingers_.find(id);
        if (finger == fingers_.end())
            return;
        const PointF from = finger->second.at;
        if (std::hypot(at.x - from.x, at.y - from.y) > kTapSlop) {
            finger->second.moved = true;
            if (tap_)
                tap_->moved = true;
        }
    }

    // The command the lifting gives: undo or redo when it ends a tap.
    std::optional<CommandKind> fingerUp(int id, double ms)
    {
        if (fingers_.erase(id) == 0 || !fingers_.empty())
            return std::nullopt;
        const std::optional<Tap> tap = tap_;
        tap_.reset();
        drawing_ = false;
        if (!tap || tap->moved || ms - tap->since >= kTapMilliseconds)
            return std::nullopt;
        if (tap->fingers == 2)
            return CommandKind::undoInk;
        if (tap->fingers == 3)
            return CommandKind::redoInk;
        return std::nullopt;
    }

private:
    struct Finger {
        PointF at; // where it came down
        bool moved;
    };
    struct Tap {
        int fingers;
        double since;
        bool moved;
    };
    bool anyMoved() const
    {
        for (const auto &[id, finger] : fingers_)
            if (finger.moved)
                return true;
        return false;
    }

    std::map<int, Finger> fingers_;
    std::optional<Tap> tap_;
    bool drawing_ = false; // a finger drew before the others came: no tap until all are lifted
};

} // namespace lesson
