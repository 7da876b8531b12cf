#include "lesson/problem/meetings.h"

#include <algorithm>
#include <string>

namespace lesson {
namespace {

// Adds `meeting` after the last, joining it where they touch: a point at the
// end of a stretch, or the next piece of the same stretch.
void add(std::vector<Meeting> &meetings, const Meeting &meeting)
{
    if (!meetings.empty()) {
        Meeting &last = meetings.back();
        if (meeting.from <= last.to) {
            if (meeting.to > last.to) {
                last.to = meeting.to;
                last.metresTo = meeting.metresTo;
            }
            return;
        }
    }
    meetings.push_back(meeting);
}

constexpr const char *kMinus = "−"; // U+2212, as printed, not a hyphen

// A coefficient before x: "50", "1/2" in brackets as "(1/2)", nothing for 1.
std::string coefficientText(const Exact &size)
{
    if (size == 1)
        return {};
    if (denominator(size) == 1)
        return fractionText(size);
    return "(" + fractionText(size) + ")";
}

} // namespace

std::string meetingTimeText(const Exact &minutes)
{
    std::string text = minutesSecondsText(minutes);
    if (denominator(minutes) != 1)
        text += "（" + fractionText(minutes) + " 分）";
    return text;
}

std::string metresText(const Exact &metres) { return mixedText(metres) + " m"; }

std::string equationText(const TripPiece &piece)
{
    const Exact slope = piece.speed();
    const Exact intercept = piece.m0 - slope * piece.t0;
    std::string text = "y = ";
    if (slope != 0) {
        text += (slope < 0 ? kMinus : "") + coefficientText(abs(slope)) + "x";
        if (intercept != 0)
            text += std::string(intercept < 0 ? " − " : " + ") + fractionText(abs(intercept));
    } else {
        text += (intercept < 0 ? kMinus : "") + fractionText(abs(intercept));
    }
    return text + "（" + fractionText(piece.t0) + " ≦ x ≦ " + fractionText(piece.t1) + "）";
}

std::vector<Meeting> meetingsOf(const Trip &first, const Trip &second)
{
    std::vector<Meeting> meetings;
    // Both trips' pieces are in time order: walk them together.
    auto a = first.pieces.begin(), b = second.pieces.begin();
    while (a != first.pieces.end() && b != second.pieces.end()) {
        const Exact from = std::max(a->t0, b->t0), to = std::min(a->t1, b->t1);
        if (from <= to) {
            // The gap between them, linear over [from, to].
            const Exact gapFrom = a->metresAt(from) - b->metresAt(from);
            const Exact gapTo = a->metresAt(to) - b->metresAt(to);
            if (gapFrom == 0 && gapTo == 0) {
                add(meetings, {from, to, a->metresAt(from), a->metresAt(to)});
            } else if ((gapFrom <= 0 && gapTo >= 0) || (gapFrom >= 0 && gapTo <= 0)) {
                const Exact at = from + (to - from) * gapFrom / (gapFrom - gapTo);
                const Exact metres = a->metresAt(at);
                add(meetings, {at, at, metres, metres});
            }
        }
        if (a->t1 < b->t1)
            ++a;
        else
            ++b;
    }
    return meetings;
}

} // namespace lesson
