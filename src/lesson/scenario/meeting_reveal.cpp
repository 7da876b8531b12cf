/*
 * Shows where two movers' lines meet on the graph, one more meeting at each call of revealNext(),
 * as a ring on the lines and a readout of its time and distance. drawn() works out a scenario's
 * meetings once and notes how far the lines have come; revealNext() and reset() change how many
 * are asked for. All three end in show(), which rewrites every mark and readout in the scene from
 * that state, so no slot keeps an old one.
 */
#include "lesson/scenario/meeting_reveal.h"

#include "lesson/base/graph_scale.h"
#include "lesson/base/panel_box.h"
#include "lesson/problem/meetings.h"
#include "lesson/problem/problem.h"
#include "lesson/scenario/motion.h"
#include "lesson/scenario/overlays.h"
#include "lesson/window/layout.h"
#include "lesson/window/look.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lesson {

// An estimate that needs no font: ASCII counts as 0.6 of the pixel size, a wider character as all
// of it, and its continuation bytes as nothing. At 20 pixels, 「10分」 is 12 + 12 + 20 = 44 wide.
float boxTextWidth(std::string_view utf8, float px)
{
    float width = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80)
            width += 0.6f * px;
        else if (byte >= 0xC0) // the first byte of a wider character
            width += px;
    }
    return width;
}

namespace {

double toDouble(const Exact &value) { return value.convert_to<double>(); }

using Box = PanelBox;

// The readouts stand inside the panel; a line of theirs is at most as wide
// as the graph leaves right of the distance boxes.
constexpr float kReadoutsLeft = 68;
constexpr float kReadoutGap = 4;   // between two readouts
constexpr float kMarkClearance = 4; // between a ring and a readout
constexpr float kSearchStep = 8;

struct Segment {
    PointF from, to;
};

// The value boxes where they stand now.
std::vector<Box> valueBoxes(const Scene &scene)
{
    std::vector<Box> boxes;
    for (const TextBox box : {TextBox::timeValue, TextBox::distance, TextBox::secondDistance}) {
        // The size is the laid-out one, but the place is read from the scene, since the boxes
        // move.
        const Rect size = LessonLayout::findControl(LessonLayout::name(box))->rect;
        const PointF at = scene[box].at;
        boxes.push_back({at.x, at.y, float(size.w), float(size.h)});
    }
    return boxes;
}

// The top left of the readouts, one above the other, inside the panel,
// where they cover no ring and no value box and cross the fewest of the
// lines: where they stood, while that is as good, else the top left.
// The lines' names and 式 where they show: a readout over one hides what
// the class reads the lines by.
std::vector<Box> namesShown(const Scene &scene)
{
    std::vector<Box> boxes;
    for (int i = 0; i < kFigureCount; ++i) {
        const ItemShown &name = scene[HeadLabel{Figure(i)}];
        if (name.visible)
            boxes.push_back({name.at.x, name.at.y, float(name.width), kHeadLabelHeight});
        const ItemShown &equation = scene[HeadEquation{Figure(i)}];
        if (equation.visible)
            boxes.push_back(
                {equation.at.x, equation.at.y, equation.to.x - equation.at.x, equation.to.y - equation.at.y});
    }
    return boxes;
}

PointF placeReadouts(float width, float height, const std::vector<Box> &covered, const std::vector<Box> &names,
                     const std::vector<Segment> &lines, std::optional<PointF> last)
{
    PointF best{kReadoutsLeft, 0};
    // Costs are never negative, so -1 means that no place has been tried yet.
    float bestCost = -1;
    constexpr float kMoved = 5;
    constexpr float kOverLabels = 8;
    for (float y = 0; y + height <= float(graph::kPanelHeight); y += kSearchStep) {
        for (float x = 0; x + width <= float(graph::kPanelWidth); x += kSearchStep) {
            const Box box{x, y, width, height};
            // The small slope towards the top left only settles near ties: (80, 40) costs 0.12.
            // Staying put saves 5, so the readouts move to cross one line fewer, but not for the
            // slope alone. Comparing floats exactly works because earlier places came from the
            // same grid.
            float cost = 0.001f * (x + y) + (last && (last->x != x || last->y != y) ? kMoved : 0);
            // Over the axes' labels, only where the graph leaves no room.
            if (x < kReadoutsLeft || y + height > float(graph::kStationY))
                cost += kOverLabels;
            for (const Box &other : covered)
                if (box.meets(other))
                    cost += 1000;
            for (const Box &name : names)
                if (box.meets(name))
                    cost += 50;
            for (const Segment &line : lines)
                if (box.crossedBy(line.from, line.to))
                    cost += 10;
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = {x, y};
            }
        }
    }
    return best;
}

float readoutPixels() { return float(look::pixelSize(MeetingLook::kReadoutPoints)); }
float readoutInset() { return MeetingLook::kReadoutPadding + float(MeetingLook::kReadoutBorderWidth); }
// The widest line a readout may have inside the panel.
float widestReadoutLine() { return float(graph::kPanelWidth) - kReadoutsLeft - 2 * readoutInset(); }

// The pieces are views into `text`, which has to outlive them. Text without a break gives one
// line, and empty text one empty line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t from = 0;;) {
        const std::size_t cut = text.find('\n', from);
        lines.push_back(text.substr(from, cut == std::string_view::npos ? cut : cut - from));
        if (cut == std::string_view::npos)
            return lines;
        from = cut + 1;
    }
}

// 「…から…まで」 on one line, or where that is too wide, on two.
std::string fromTo(const std::string &from, const std::string &to)
{
    // Measured as show() measures its boxes, so a line judged to fit here is not wider than the
    // box there.
    const std::string line = from + "から" + to + "まで";
    return boxTextWidth(line, readoutPixels()) <= widestReadoutLine() ? line : from + "から\n" + to + "まで";
}

} // namespace

// What one scenario's movers give; `meetings` and `pair` stay empty unless both movers have a
// trip.
struct MeetingReveal::RunMeetings {
    std::vector<Trip> trips;
    std::vector<Meeting> meetings;
    std::string pair; // 「Ａさんとバス」
};

MeetingReveal::MeetingReveal(SceneKeeper &view, const PanelDrawing &drawing)
    : view_(view), drawing_(drawing), run_(std::make_unique<RunMeetings>())
{
}

// Defined here because the unique_ptr can delete RunMeetings only where that type is complete.
MeetingReveal::~MeetingReveal() = default;

// A heading with the meeting's number, counted from 1, then one line for a single moment, or the
// stretch's times and distances. That makes two to five lines, so show() counts them for each
// box's height.
std::string MeetingReveal::readoutText(const std::string &pair, int nth, const Meeting &meeting)
{
    std::string text = pair + "　" + std::to_string(nth) + "回目\n";
    if (!meeting.together())
        return text + meetingTimeText(meeting.from) + "　" + metresText(meeting.metresFrom);
    text += fromTo(meetingTimeText(meeting.from), meetingTimeText(meeting.to)) + "\n";
    if (meeting.metresFrom == meeting.metresTo)
        return text + metresText(meeting.metresFrom) + "（同じ所にいる）";
    return text + fromTo(metresText(meeting.metresFrom), metresText(meeting.metresTo)) + "（並んで進む）";
}

bool MeetingReveal::ready(const Meeting &meeting) const
{
    // A stretch is given once it is drawn to its end.
    return drawnMinute_ >= 0 && meeting.to <= drawnMinute_;
}

int MeetingReveal::shownCount() const
{
    // Counts from the first meeting and stops at one not yet drawn, so `revealed_` is only an
    // upper bound. It never exceeds the number of meetings: revealNext() checks before raising it,
    // and it returns to 0 whenever `run_` is replaced.
    int shown = 0;
    while (shown < revealed_ && ready(run_->meetings[std::size_t(shown)]))
        ++shown;
    return shown;
}

void MeetingReveal::drawn(Scenario scenario, int minute)
{
    // The same scenario keeps its meetings and what was revealed from minute to minute; reset()
    // forgets the scenario, so the next call works them out again. Without a problem the scenario
    // is not noted, and a later call tries again.
    if (scenario_ != scenario && problem_ && steps_) {
        scenario_ = scenario;
        revealed_ = 0;
        *run_ = {};
        const ScenarioMovers movers = moversOf(scenario);
        const auto count = int(problem_->movers.size());
        // A negative index stands for no mover, and the problem may have fewer movers than the
        // scenario names.
        for (const int i : {movers.first, movers.second})
            if (i >= 0 && i < count)
                run_->trips.push_back(steps_->movers[std::size_t(i)].trip());
        if (run_->trips.size() == 2) {
            run_->meetings = meetingsOf(run_->trips[0], run_->trips[1]);
            run_->pair = problem_->movers[std::size_t(movers.first)].name + "と" +
                         problem_->movers[std::size_t(movers.second)].name;
        }
    }
    drawnMinute_ = minute;
    show();
}

void MeetingReveal::revealNext()
{
    const int shown = shownCount();
    const std::vector<Meeting> &meetings = run_->meetings;
    const bool more =
        shown < int(meetings.size()) && shown < kMeetingSlots && ready(meetings[std::size_t(shown)]);
    // Once nothing more can be shown the count goes back to 0, hiding them all, and the next call
    // starts over. With two meetings drawn, the calls show 1, 2, 0, 1.
    revealed_ = more ? shown + 1 : 0;
    show();
}

void MeetingReveal::reset()
{
    scenario_.reset();
    // Before any minute is drawn no meeting is ready, not even one at minute 0.
    drawnMinute_ = -1;
    *run_ = {};
    revealed_ = 0;
    show();
}

void MeetingReveal::show()
{
    // Hidden traces hide the meetings too, but `revealed_` is kept, so they return at the next
    // show() with the traces on.
    const int shown = drawing_.tracesShown() ? shownCount() : 0;
    const graph::Scale scale = steps_ ? steps_->scale : graph::Scale{};
    const auto at = [&](const Exact &minute, const Exact &metres) {
        return PointF{scale.x(toDouble(minute)), scale.y(toDouble(metres))};
    };
    std::vector<Box> rings;
    // Half the side of the square kept free around each end of a mark: the ring, its stroke and
    // the clearance.
    const float reach = MeetingLook::kMarkRadius + float(MeetingLook::kMarkWidth) + kMarkClearance;
    for (int i = 0; i < kMeetingSlots; ++i) {
        ItemShown &mark = view_.scene()[MeetingMark{i}];
        if (i >= shown) {
            mark.visible = false;
            continue;
        }
        const Meeting &meeting = run_->meetings[std::size_t(i)];
        mark.at = at(meeting.from, meeting.metresFrom);
        mark.to = at(meeting.to, meeting.metresTo);
        mark.visible = true;
        for (const PointF centre : {mark.at, mark.to})
            rings.push_back({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach});
    }
    // The readouts, one under the other, all as wide as the widest.
    const float pad = readoutInset();
    std::vector<std::string> texts;
    std::vector<float> heights;
    float width = 0, height = 0;
    for (int i = 0; i < shown; ++i) {
        texts.push_back(readoutText(run_->pair, i + 1, run_->meetings[std::size_t(i)]));
        // These views are used only within this turn: adding to `texts` may move its strings and
        // leave them dangling.
        const std::vector<std::string_view> lines = linesOf(texts.back());
        for (const std::string_view line : lines)
            width = std::max(width, boxTextWidth(line, readoutPixels()));
        heights.push_back(float(lines.size()) * MeetingLook::kReadoutLineHeight + 2 * pad);
        // The gap comes before every readout but the first: two of 60 pixels take 124.
        height += heights.back() + (i > 0 ? kReadoutGap : 0);
    }
    // Capped so that the box, with its padding and border, is no wider than the panel right of the
    // distance boxes.
    width = std::ceil(std::min(width, widestReadoutLine()) + 2 * pad);
    PointF topLeft{};
    if (shown > 0) {
        // The whole trips count, including parts not drawn yet, so the readouts also keep off
        // where the lines will run.
        std::vector<Segment> lines;
        for (const Trip &trip : run_->trips)
            for (const TripPiece &piece : trip.pieces)
                lines.push_back({at(piece.t0, piece.m0), at(piece.t1, piece.m1)});
        // Boxes, names and 式 are avoided where the scene has them now; one moved afterwards is
        // taken into account at the next show().
        std::vector<Box> covered = valueBoxes(view_.scene());
        covered.insert(covered.end(), rings.begin(), rings.end());
        topLeft = placeReadouts(width, height, covered, namesShown(view_.scene()), lines, readoutsAt_);
    }
    // Forgotten when nothing is shown, so the next first readout is placed without regard to the
    // old spot.
    readoutsAt_ = shown > 0 ? std::optional<PointF>(topLeft) : std::nullopt;
    float top = topLeft.y;
    for (int i = 0; i < kMeetingSlots; ++i) {
        ItemShown &readout = view_.scene()[MeetingReadout{i}];
        readout.visible = i < shown;
        if (i >= shown)
            continue;
        readout.text = texts[std::size_t(i)];
        readout.at = {topLeft.x, top};
        readout.to = {topLeft.x + width, top + heights[std::size_t(i)]};
        top = readout.to.y + kReadoutGap;
    }
}

} // namespace lesson
