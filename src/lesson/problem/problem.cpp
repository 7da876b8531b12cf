/*
 * Works out a mover's path over time and the spacing of a grid's lines. tripOf runs the legs in
 * turn, handing the time and place where one ends to the next, and Trip::metresAt looks a minute
 * up in the resulting pieces. Times and places stay exact; gridStep compares pixels in doubles.
 */
#include "lesson/problem/problem.h"

#include <array>

namespace lesson {

Trip tripOf(const Mover &mover, int axisMinutes)
{
    Trip trip;
    trip.start = mover.startMinute;
    Exact t = mover.startMinute, m = mover.startMetres;
    const Exact last = axisMinutes;
    for (const Leg &leg : mover.legs) {
        if (t >= last)
            break;
        Exact t1, m1 = m;
        if (leg.kind == Leg::Kind::stay) {
            t1 = t + leg.minutes;
        } else {
            const Exact way = leg.to > m ? Exact(leg.to - m) : Exact(m - leg.to);
            t1 = t + way / leg.speed;
            m1 = leg.to;
        }
        if (t1 <= t)
            continue; // a leg that takes no time leaves nothing to draw
        TripPiece piece{t, t1, m, m1};
        // metresAt still works on the uncut piece here, so the speed is kept: 0 to 800 m over 10
        // minutes, cut at 5, ends at 400 m.
        if (t1 > last) // cut where the time axis ends
            piece = {t, last, m, piece.metresAt(last)};
        trip.pieces.push_back(piece);
        t = piece.t1;
        m = piece.m1;
    }
    trip.end = t;
    return trip;
}

std::optional<Exact> Trip::metresAt(const Exact &minute) const
{
    if (minute < start || minute > end)
        return std::nullopt;
    // At a joint the earlier piece answers; the next one starts at the same place.
    for (const TripPiece &piece : pieces)
        if (minute <= piece.t1)
            return piece.metresAt(minute);
    return std::nullopt; // a trip of no pieces
}

Exact gridStep(const Exact &span, double pixels)
{
    static const std::array<Exact, 4> kMantissas{Exact(1), Exact(2), Exact(5, 2), Exact(5)};
    const double perUnit = pixels / span.convert_to<double>();
    for (Exact decade = 1;; decade *= 10)
        for (const Exact &mantissa : kMantissas) {
            const Exact step = mantissa * decade;
            // Passes over 2.5 but not 25. For 80 units over 800 pixels, 5 gives 50 pixels, too
            // few, and 10 gives 100.
            if (denominator(step) != 1)
                continue;
            if (step.convert_to<double>() * perUnit >= kMinGridGap)
                return step;
        }
}

} // namespace lesson
