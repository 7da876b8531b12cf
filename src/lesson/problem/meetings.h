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

// The readout's words for a meeting's time and place: 「33分20秒（100/3 分）」
// (the exact minutes only where they are not whole), 「1333 1/3 m」.
std::string meetingTimeText(const Exact &minutes);
std::string metresText(const Exact &metres);

// A piece's 式 as the textbook writes it, x the minutes on the clock and y
// the metres: 「y = −50x + 4000（0 ≦ x ≦ 80）」; standing still, y is a
// constant: 「y = 4000（20 ≦ x ≦ 30）」.
std::string equationText(const TripPiece &piece);

} // namespace lesson
