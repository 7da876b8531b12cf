/*
 * Works out where each mover stands at a given minute, keeping to exact fractions until the last
 * conversion to pixels and whole metres. Whole minutes' positions are kept in a table, filled
 * either when first asked for or ahead of time, one per call, through the same lookup. The start
 * and the bends bypass it, as they may fall between minutes.
 */
#include "lesson/scenario/motion.h"

#include <algorithm>

namespace lesson {
namespace {

ExactInteger wholeAtOrAfter(const Exact &minute)
{
    // The division drops the fraction toward zero, so only a positive one needs the step up: 7/2
    // gives 3, then 4; -7/2 stays at -3.
    ExactInteger whole = numerator(minute) / denominator(minute);
    if (Exact(whole) < minute)
        ++whole;
    return whole;
}

ExactInteger wholeAtOrBefore(const Exact &minute)
{
    ExactInteger whole = numerator(minute) / denominator(minute);
    if (Exact(whole) > minute)
        --whole;
    return whole;
}

int nearestWhole(const Exact &value) { return int(wholeAtOrBefore(value + Exact(1, 2))); }

} // namespace

MoverSteps::MoverSteps(const Mover &mover, int axisMinutes, graph::Scale scale)
    : trip_(tripOf(mover, axisMinutes)), startMetres_(mover.startMetres), scale_(scale)
{
    firstMinute_ = int(wholeAtOrAfter(trip_.start));
    lastMinute_ = std::min(axisMinutes, int(wholeAtOrBefore(trip_.end)));
    // Strictly after the start, even a whole one: starts at 2 and at 5/2 both give 3.
    firstInPair_ = trip_.start > 0 ? int(wholeAtOrBefore(trip_.start)) + 1 : 0;
    atMinute_.resize(std::size_t(std::max(axisMinutes, 0)) + 1);
}

MoverPosition MoverSteps::position(const Exact &minute) const
{
    const Exact metres = trip_.metresAt(minute).value_or(startMetres_);
    const float y = scale_.y(metres.convert_to<double>());
    return {graph::figureTop(y), {scale_.x(minute.convert_to<double>()), y}, nearestWhole(metres)};
}

MoverPosition MoverSteps::at(int minute) const
{
    if (minute < 0 || std::size_t(minute) >= atMinute_.size())
        return position(std::clamp(Exact(minute), trip_.start, trip_.end));
    std::optional<MoverPosition> &kept = atMinute_[std::size_t(minute)];
    if (!kept)
        kept = position(std::clamp(Exact(minute), trip_.start, trip_.end));
    return *kept;
}

bool MoverSteps::workAhead() const
{
    // Passes over minutes already asked for; the slot filled below is passed at the next call.
    while (knownBefore_ < atMinute_.size() && atMinute_[knownBefore_])
        ++knownBefore_;
    if (knownBefore_ == atMinute_.size())
        return false;
    at(int(knownBefore_));
    return true;
}

MoverPosition MoverSteps::atStart() const { return position(trip_.start); }

std::vector<PointF> MoverSteps::bendsBefore(int minute) const
{
    std::vector<PointF> bends;
    const Exact after(minute - 1), before(minute);
    for (std::size_t i = 0; i + 1 < trip_.pieces.size(); ++i) {
        const Exact &t = trip_.pieces[i].t1;
        // A bend on a whole minute is left out, as at() gives that point itself.
        if (t > after && t < before)
            bends.push_back(position(t).point);
    }
    return bends;
}

ProblemSteps::ProblemSteps(const Problem &problem)
    : scale{double(problem.minutes), problem.roadMetres.convert_to<double>()}, minutes(problem.minutes)
{
    for (const Mover &mover : problem.movers)
        movers.emplace_back(mover, problem.minutes, scale);
}

bool ProblemSteps::workAhead() const
{
    for (const MoverSteps &mover : movers)
        if (mover.workAhead())
            return true;
    return false;
}

} // namespace lesson
