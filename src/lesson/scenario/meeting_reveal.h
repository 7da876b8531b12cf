#pragma once

#include "lesson/base/geometry.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/base/scenario.h"
#include "lesson/base/scene_keeper.h"

#include <memory>
#include <optional>
#include <string>

namespace lesson {

struct Meeting;
struct Problem;
struct ProblemSteps;

// How a revealed meeting looks, for both shells: a ring round the crossing,
// hollow so that the crossing itself stays in view, and a readout in a box
// whose figures are as large as the value boxes' digits.
struct MeetingLook {
    static constexpr Rgb kMark = Rgb::hex(0x800080);
    static constexpr float kMarkRadius = 11; // to the ring's middle
    static constexpr int kMarkWidth = 3;
    static constexpr double kReadoutPoints = 18; // the distance boxes' size
    static constexpr Rgb kReadoutBack = Rgb::hex(0xFFFFFF);
    static constexpr Rgb kReadoutFore = Rgb::hex(0x000000);
    static constexpr Rgb kReadoutBorder = kMark;
    static constexpr int kReadoutBorderWidth = 2;
    static constexpr float kReadoutPadding = 6;  // inside the border, left and top
    static constexpr float kReadoutLineHeight = 30; // a line of text at 18 pt
};

// Every character the readouts and the lines' 式 are written with, besides
// the movers' names: a page that carries only the characters it shows
// needs them. The 式's minus sign (U+2212) is not among them: the window's
// face has none, and each shell takes it from the system's faces.
inline constexpr const char *kMeetingCharacters =
    "0123456789/. -m分秒回目からまで（）　並んで進む同じ所にいる y=x+≦と";

// A text's width at `px` pixels, at most what the window's face takes:
// half-width characters as 0.6 of the size, all others as the whole size.
float boxTextWidth(std::string_view utf8, float px);

// Where and when the movers of the run on the panel meet, revealed one by
// one, each only once the run has drawn its minute: predicting stays
// possible. Pressed when no more can be revealed, M hides them all; the
// reset shows none.
class MeetingReveal {
public:
    MeetingReveal(SceneKeeper &view, const PanelDrawing &drawing);
    ~MeetingReveal();
    MeetingReveal(const MeetingReveal &) = delete;
    MeetingReveal &operator=(const MeetingReveal &) = delete;

    // The window's problem, its movers' names, and its trips and scale as
    // its runs step it.
    void useProblem(const Problem &problem, const ProblemSteps &steps)
    {
        problem_ = &problem;
        steps_ = &steps;
    }
    // A run of `scenario` has drawn its lines up to `minute`; another run's
    // lines start afresh, with nothing revealed.
    void drawn(Scenario scenario, int minute);
    // M: the next meeting drawn, or, with none left to reveal, none.
    void revealNext();
    // The panel wiped: no run's lines on it.
    void reset();
    // The trace was hidden or shown: the marks, which would give the
    // crossings away, follow it.
    void refresh() { show(); }

    // How many of the run's meetings are shown.
    int shownCount() const;

    // A meeting's readout, its lines one under the other: 「Ａさんとバス　2回目」
    // over 「33分20秒（100/3 分）　1333 1/3 m」. A stretch's from and to,
    // where one line would leave the panel, take a line each.
    static std::string readoutText(const std::string &pair, int nth, const Meeting &meeting);

private:
    bool ready(const Meeting &meeting) const;
    void show();

    SceneKeeper &view_;
    const PanelDrawing &drawing_;
    const Problem *problem_ = nullptr;
    const ProblemSteps *steps_ = nullptr;
    std::optional<Scenario> scenario_;
    int drawnMinute_ = -1;
    // The run's movers' trips, which the readouts keep clear of, and their
    // meetings in time order.
    struct RunMeetings;
    std::unique_ptr<RunMeetings> run_;
    int revealed_ = 0;
    std::optional<PointF> readoutsAt_; // where the readouts stand
};

} // namespace lesson
