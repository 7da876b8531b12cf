#pragma once

#include "lesson/base/graph_scale.h"
#include "lesson/base/scene.h"
#include "lesson/scenario/mover_position.h"
#include "lesson/problem/problem.h"

#include <optional>
#include <vector>

namespace lesson {

// A mover as the runs step it. It is drawn at whole minutes only, from the
// first whole minute of its trip to the last: a trip that ends between two
// minutes is left where the last whole one put it. Between two minutes its
// line bends wherever the trip does.
class MoverSteps {
public:
    MoverSteps(const Mover &mover, int axisMinutes, graph::Scale scale);

    int firstMinute() const { return firstMinute_; }
    int lastMinute() const { return lastMinute_; }
    // With another mover, one that sets off after minute 0 stands where it
    // waits at its start minute too, and is first drawn the minute after.
    int firstMinuteInPair() const { return firstInPair_; }
    // At a whole minute, inside the trip.
    MoverPosition at(int minute) const;
    // Where it sets off, exactly.
    MoverPosition atStart() const;
    // Its whole trip, exactly.
    const Trip &trip() const { return trip_; }
    // The points where its line bends after `minute - 1` and before `minute`.
    std::vector<PointF> bendsBefore(int minute) const;
    // Works out one more whole minute's position, as a run would ask for
    // it; false once every minute's is known.
    bool workAhead() const;

private:
    MoverPosition position(const Exact &minute) const;

    Trip trip_;
    Exact startMetres_;
    graph::Scale scale_;
    int firstMinute_ = 0;
    int lastMinute_ = -1;
    int firstInPair_ = 0;
    // Each whole minute's position once worked out: a run asks for it at
    // every step, and working it out exactly each time slowed the runs.
    mutable std::vector<std::optional<MoverPosition>> atMinute_;
    mutable std::size_t knownBefore_ = 0; // every minute before it is known
};

// The window's problem as its runs step it: its scale, and its movers in
// its order.
struct ProblemSteps {
    explicit ProblemSteps(const Problem &problem);

    graph::Scale scale;
    int minutes = 0;
    std::vector<MoverSteps> movers;

    // One more minute's position of one of its movers; false once all are known.
    bool workAhead() const;
};

} // namespace lesson
