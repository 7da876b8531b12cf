#pragma once

#include "lesson/problem/problem.h"

#include <vector>

namespace lesson {

// Where and when two movers are at the same place: a point where one
// catches the other up, they pass head-on or one reaches the other standing
// still; or a stretch of road they go along together (from < to).
struct Meeting {
    Exact from, to;             // minutes; equal for a point
    Exact metresFrom, metresTo; // equal unless they move together
    bool together() const { return from != to; }
    friend bool operator==(const Meeting &, const Meeting &) = default;
};

// Every meeting of two trips, in time order; touching stretches are one.
std::vector<Meeting> meetingsOf(const Trip &first, const Trip &second);

} // namespace lesson
