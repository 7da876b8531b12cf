#include "lesson/scenario/narration.h"

#include "lesson/window/spoken_names.h"

#include <cstdio>
#include <cstdlib>

namespace lesson {
namespace {

// Metres as a class reads them off the graph: whole, or to a tenth.
std::string metresText(const Exact &metres)
{
    if (denominator(metres) == 1)
        return integerText(numerator(metres));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(metres));
    return text;
}

std::string minuteText(int minute) { return std::to_string(minute) + "分"; }

} // namespace

void Narration::workOutTrips(const Problem &problem)
{
    if (trips_.size() == problem.movers.size())
        return;
    trips_.clear();
    for (const Mover &mover : problem.movers)
        trips_.push_back(tripOf(mover, problem.minutes));
    metresTexts_.assign(problem.movers.size(), std::vector<std::string>(std::size_t(problem.minutes) + 1));
    textsKnownBefore_ = 0;
}

bool Narration::workAhead(const Problem &problem)
{
    workOutTrips(problem);
    const std::size_t perMover = std::size_t(problem.minutes) + 1;
    for (; textsKnownBefore_ < metresTexts_.size() * perMover; ++textsKnownBefore_) {
        const std::size_t mover = textsKnownBefore_ / perMover, minute = textsKnownBefore_ % perMover;
        if (metresTexts_[mover][minute].empty()) {
            metresTextAt(problem, mover, int(minute));
            return true;
        }
    }
    return false;
}

// Where a mover's figure stands at `minute`: at its start before it sets
// off, and where its last whole minute left it after it has arrived.
Exact Narration::metresAt(const Problem &problem, std::size_t moverIndex, int minute)
{
    workOutTrips(problem);
    const Mover &mover = problem.movers[moverIndex];
    const Trip &trip = trips_[moverIndex];
    if (trip.pieces.empty() || Exact(minute) < trip.start)
        return mover.startMetres;
    if (Exact(minute) > trip.end) {
        const ExactInteger whole = numerator(trip.end) / denominator(trip.end);
        return trip.metresAt(Exact(whole)).value_or(mover.startMetres);
    }
    return trip.metresAt(Exact(minute)).value_or(mover.startMetres);
}

std::string Narration::metresTextAt(const Problem &problem, std::size_t moverIndex, int minute)
{
    workOutTrips(problem);
    if (minute < 0 || minute > problem.minutes)
        return metresText(metresAt(problem, moverIndex, minute));
    std::string &text = metresTexts_[moverIndex][std::size_t(minute)];
    if (text.empty())
        text = metresText(metresAt(problem, moverIndex, minute));
    return text;
}

namespace {

// The problem's movers a scenario shows, by their place in the problem.
std::vector<int> shownMovers(const Problem &problem, Scenario scenario)
{
    const ScenarioMovers movers = moversOf(scenario);
    std::vector<int> shown;
    for (const int i : {movers.first, movers.second})
        if (i >= 0 && std::size_t(i) < problem.movers.size())
            shown.push_back(i);
    return shown;
}

// 「Ａさんとバス」
std::string moversText(const Problem &problem, Scenario scenario)
{
    std::string text;
    for (const int i : shownMovers(problem, scenario))
        text += (text.empty() ? "" : "と") + problem.movers[std::size_t(i)].name;
    return text;
}

std::string startSentence(const Problem &problem, Scenario scenario)
{
    return moversText(problem, scenario) +
           (isAutomatic(scenario) ? "、自動で始めます。" : "、手動で始めます。「次」で1分進みます。");
}

std::string endSentence(const Problem &problem, Scenario scenario)
{
    return moversText(problem, scenario) + "、終わりました。";
}

std::string joined(const std::vector<std::string> &parts)
{
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : "　") + part;
    return text;
}

// A sentence the window never got to show goes on with the next, up to a
// few steps' worth.
constexpr std::size_t kLongestSentence = 400;

void say(Spoken &spoken, const std::vector<std::string> &said, bool lastHeard)
{
    if (said.empty())
        return;
    if (lastHeard || spoken.sentence.empty() || spoken.sentence.size() > kLongestSentence)
        spoken.sentence = joined(said);
    else
        spoken.sentence += "　" + joined(said);
    ++spoken.sentences;
}

} // namespace

std::string Narration::stepSentence(const Problem &problem, Scenario scenario, int minute)
{
    std::string text = minuteText(minute);
    for (const int i : shownMovers(problem, scenario)) {
        const Mover &mover = problem.movers[std::size_t(i)];
        text += "　" + mover.name + " " + metresTextAt(problem, std::size_t(i), minute) + " m";
    }
    return text;
}

void Narration::problemChanged()
{
    trips_.clear();
    metresTexts_.clear();
}

void Narration::runAsked(Scenario scenario)
{
    // Its reset wipes the panel, if it starts.
    spans_.fill(std::nullopt);
    asked_.push_back({scenario, false, 0, {}});
}

void Narration::runReturned(const Now &now, Spoken &spoken)
{
    if (asked_.empty())
        return;
    // A manual run's last step has no wait of its own.
    std::vector<std::string> said;
    noteStep(now, said);
    const AskedRun run = asked_.back();
    asked_.pop_back();
    if (!run.started)
        return;
    // The end is always said, with the last step if the pace left it out.
    if (said.empty() && run.unsaid)
        said.push_back(stepSentence(now.problem, run.scenario, *run.unsaid));
    said.push_back(endSentence(now.problem, run.scenario));
    say(spoken, said, heard_);
    heard_ = true;
    lastSaid_ = now.tick;
    panelFrom_ = panelInputs(now);
    spoken.panel = panelText(now);
    panelWrittenAt_ = now.tick;
}

void Narration::observe(const Now &now, Spoken &spoken, bool heardNext)
{
    std::vector<std::string> said;
    if (now.paused != paused_) {
        paused_ = now.paused;
        said.push_back(now.paused ? "一時停止。" : "再開。");
    }
    if (now.tracesShown != tracesShown_) {
        tracesShown_ = now.tracesShown;
        said.push_back(now.tracesShown ? "グラフを表示しました。" : "グラフを隠しました。");
    }
    // A meeting revealed is said as its readout reads, on one line.
    for (int i = 0; i < kMeetingSlots; ++i) {
        const ItemShown &readout = now.scene[MeetingReadout{i}];
        std::string text = readout.visible ? readout.text : std::string();
        if (text == readoutsSaid_[std::size_t(i)])
            continue;
        readoutsSaid_[std::size_t(i)] = text;
        if (text.empty())
            continue;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
            text.replace(at, 1, "　");
        said.push_back(text + "。");
    }
    // A reset wipes the panel (a run's own, before its first step, is
    // seen when it is asked for).
    if (now.traceCount == 0)
        spans_.fill(std::nullopt);
    if (now.runDepth > 0)
        noteStep(now, said);
    else
        minuteText_ = now.scene[TextBox::minute].text;
    say(spoken, said, heard_);
    if (!said.empty())
        lastSaid_ = now.tick;
    // What is said now, or what was left unheard, is heard if the window shows it next.
    heard_ = (said.empty() && heard_) || heardNext;
    PanelInputs inputs = panelInputs(now);
    if (inputs != panelFrom_ && !panelMayWait(now, inputs)) {
        panelFrom_ = std::move(inputs);
        spoken.panel = panelText(now);
        panelWrittenAt_ = now.tick;
    }
}

// While a run steps on its own, the panel's text follows its steps no more
// often than its sentences do: it is read whole, and writing it at every
// minute of a fast run only slowed the run. Anything else new is written at
// once, and the run's end writes it whole.
bool Narration::panelMayWait(const Now &now, const PanelInputs &inputs) const
{
    if (!panelFrom_ || asked_.empty() || !asked_.back().started || !isAutomatic(asked_.back().scenario) ||
        now.paused || now.tick - panelWrittenAt_ >= kAutomaticGapMs)
        return false;
    PanelInputs stepped = *panelFrom_;
    stepped.minuteText = inputs.minuteText;
    stepped.spans = inputs.spans;
    stepped.traceCount = inputs.traceCount;
    return stepped == inputs;
}

Narration::PanelInputs Narration::panelInputs(const Now &now) const
{
    const Problem &problem = now.problem;
    PanelInputs inputs{problem.title, problem.minutes, problem.roadMetres, problem.bottomEnd,
                       now.scene[TextBox::minute].text, now.paused, now.tracesShown, now.traceCount,
                       now.runDepth, {}, spans_};
    for (int i = 0; i < kCheckCount; ++i)
        inputs.checks[std::size_t(i)] = now.scene[Check(i)].checked;
    return inputs;
}

void Narration::noteStep(const Now &now, std::vector<std::string> &said)
{
    const std::string &shown = now.scene[TextBox::minute].text;
    if (shown == minuteText_ || asked_.empty())
        return;
    minuteText_ = shown;
    stepShown(now, std::atoi(shown.c_str()), said);
}

void Narration::stepShown(const Now &now, int minute, std::vector<std::string> &said)
{
    AskedRun &run = asked_.back();
    if (now.scene[Check::trace].checked) {
        for (const int i : shownMovers(now.problem, run.scenario)) {
            std::optional<Span> &span = spans_[std::size_t(i)];
            if (!span)
                span = Span{minute, minute};
            span->to = minute;
            if (span->to < span->from)
                span.reset();
        }
    }
    // A step back says so first: the same minute said again would be news
    // to no one, and a screen reader may leave out words it said before.
    const int back = run.started ? run.minute - minute : 0;
    run.minute = minute;
    if (back > 0)
        said.push_back(std::to_string(back) + "分戻りました。");
    if (!run.started) {
        run.started = true;
        said.push_back(startSentence(now.problem, run.scenario));
    } else if (isAutomatic(run.scenario) && !now.paused && now.tick - lastSaid_ < kAutomaticGapMs) {
        run.unsaid = minute;
        return;
    }
    said.push_back(stepSentence(now.problem, run.scenario, minute));
    run.unsaid.reset();
}

std::string Narration::panelText(const Now &now)
{
    const Problem &problem = now.problem;
    std::string text = "グラフ。横軸は時間、0分から" + minuteText(problem.minutes) + "。縦軸は" + problem.bottomEnd +
                       "からの道のり、0 mから" + metresText(problem.roadMetres) + " m。";
    if (!asked_.empty() && now.runDepth > 0)
        text += "いま" + minuteText(now.minute) + (now.paused ? "、一時停止中。" : "。");
    std::string lines;
    for (std::size_t i = 0; i < spans_.size() && i < problem.movers.size(); ++i) {
        if (!spans_[i])
            continue;
        const Mover &mover = problem.movers[i];
        const auto at = [&](int minute) {
            return minuteText(minute) + " " + metresTextAt(problem, i, minute) + " m";
        };
        lines += mover.name + "の線、" + at(spans_[i]->from) + "から" + at(spans_[i]->to) + "まで。";
    }
    if (lines.empty())
        text += "線はありません。";
    else if (!now.tracesShown)
        text += "線は隠しています。";
    else
        text += lines;
    std::string on, off;
    for (int i = 0; i < kCheckCount; ++i) {
        const Check check = Check(i);
        std::string &list = now.scene[check].checked ? on : off;
        list += (list.empty() ? "" : "、") + std::string(spokenName(check));
    }
    if (!on.empty())
        text += "表示：" + on + "。";
    if (!off.empty())
        text += "表示なし：" + off + "。";
    return text;
}

} // namespace lesson
