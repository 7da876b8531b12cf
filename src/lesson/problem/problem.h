#pragma once

#include "lesson/problem/exact.h"

#include <optional>
#include <string>
#include <vector>

namespace lesson {

// One leg of a mover's trip: a move at a speed to a place, or a stay.
struct Leg {
    enum class Kind { move, stay };
    Kind kind = Kind::move;
    Exact speed;   // move: metres a minute, above zero
    Exact to;      // move: the place it goes to, metres from the bottom end
    Exact minutes; // stay: how long, above zero
    bool perHour = false; // move: the speed was given in km an hour
    friend bool operator==(const Leg &, const Leg &) = default;
};

struct Mover {
    std::string name; // one to three characters, as the name tags hold
    Exact startMinute;
    Exact startMetres;
    std::vector<Leg> legs;
    friend bool operator==(const Mover &, const Mover &) = default;
};

// A problem of the lesson's kind: movers along one road, their places
// against the time on one graph.
struct Problem {
    std::string title;
    std::string text;       // the problem as the class reads it; may be empty
    Exact roadMetres;       // the road's length
    std::string topEnd;     // the names of its ends, shown on the map
    std::string bottomEnd;
    int minutes = 0;        // the time axis's length
    std::string clock;      // the minute box's caption
    std::vector<Mover> movers; // one to three
    friend bool operator==(const Problem &, const Problem &) = default;
};

// A stretch of a trip with one speed: from (t0, m0) to (t1, m1), t0 < t1.
struct TripPiece {
    Exact t0, t1, m0, m1;
    Exact speed() const { return (m1 - m0) / (t1 - t0); }
    Exact metresAt(const Exact &minute) const { return m0 + speed() * (minute - t0); }
    friend bool operator==(const TripPiece &, const TripPiece &) = default;
};

// A mover's trip as straight pieces in time order, cut at the time axis's
// end: the mover is shown from its start until its last leg ends.
struct Trip {
    Exact start, end;
    std::vector<TripPiece> pieces;
    // Where the mover is at `minute`, or nothing outside [start, end].
    std::optional<Exact> metresAt(const Exact &minute) const;
};

Trip tripOf(const Mover &mover, int axisMinutes);

// The grid's step along an axis `span` units long drawn over `pixels`: the
// smallest of 1, 2, 2.5 and 5 × 10ⁿ (whole units only) whose grid lines
// stand at least kMinGridGap pixels apart.
inline constexpr double kMinGridGap = 60;
Exact gridStep(const Exact &span, double pixels);

} // namespace lesson
