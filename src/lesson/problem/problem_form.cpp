/*
 * Holds a problem as the texts typed for it, right or wrong, and gives a Problem once nothing is
 * at fault. fill writes a problem out as texts; type and the add and remove methods change them.
 * No verdict is stored: fault reads the texts anew at each call, and problem, graph and faultCount
 * rest on it. A FieldId names one text by its field and its mover and leg indexes, so after a leg
 * or mover is added or removed the same id may mean another text, or none.
 */
#include "lesson/problem/problem_form.h"

#include "lesson/problem/problem_checks.h"
#include "lesson/problem/problem_format.h"

#include <array>
#include <stdexcept>

namespace lesson {
namespace {

using Limits = ProblemLimits;
using F = FormField;

// The first string of a choice is what a leg's text holds. The code compares with "stay" and "km"
// literally, so a change here must be made there too.
constexpr std::array kLegKinds{FormChoice{"move", "進む"}, FormChoice{"stay", "止まる"}};
constexpr std::array kSpeedUnits{FormChoice{"m", "分速 m"}, FormChoice{"km", "時速 km"}};

// In the order of FormField.
constexpr std::array kFields{
    FormFieldEntry{F::title, "title", "題名", InputKind::line, 360, "", {}},
    FormFieldEntry{F::text, "text", "問題文", InputKind::lines, 560, "", {}},
    FormFieldEntry{F::roadMetres, "roadMetres", "道の長さ", InputKind::number, 90, "m", {}},
    FormFieldEntry{F::topEnd, "topEnd", "上の端の名前", InputKind::line, 90, "", {}},
    FormFieldEntry{F::bottomEnd, "bottomEnd", "下の端の名前", InputKind::line, 90, "", {}},
    FormFieldEntry{F::minutes, "minutes", "時間の軸の長さ", InputKind::number, 70, "分", {}},
    FormFieldEntry{F::clock, "clock", "時間の見出し", InputKind::line, 260, "", {}},
    FormFieldEntry{F::name, "name", "名前", InputKind::line, 70, "", {}},
    FormFieldEntry{F::startMinute, "startMinute", "出発の時刻", InputKind::number, 70, "分", {}},
    FormFieldEntry{F::startMetres, "startMetres", "出発の場所", InputKind::number, 90, "m", {}},
    FormFieldEntry{F::legKind, "legKind", "区間の種類", InputKind::choice, 90, "", kLegKinds},
    FormFieldEntry{F::legUnit, "legUnit", "速さの単位", InputKind::choice, 100, "", kSpeedUnits},
    FormFieldEntry{F::legSpeed, "legSpeed", "速さ", InputKind::number, 70, "で", {}},
    FormFieldEntry{F::legTo, "legTo", "行き先", InputKind::number, 90, "m まで", {}},
    FormFieldEntry{F::legStay, "legStay", "止まる時間", InputKind::number, 70, "分", {}},
};

// formButton takes the button's number as the index, so the entries must stand in the order of
// FormButton.
constexpr std::array kButtons{
    FormButtonEntry{FormButton::addLeg, "addLeg", "区間を足す"},
    FormButtonEntry{FormButton::removeLeg, "removeLeg", "区間を消す"},
    FormButtonEntry{FormButton::addMover, "addMover", "動くものを足す"},
    FormButtonEntry{FormButton::removeMover, "removeMover", "動くものを消す"},
    FormButtonEntry{FormButton::start, "start", "この問題で始める"},
    FormButtonEntry{FormButton::restore, "restore", "もとの問題にもどす"},
    FormButtonEntry{FormButton::close, "close", "閉じる"},
    FormButtonEntry{FormButton::share, "share", "共有・保存…"},
};

// The figures of the window, mover by mover.
constexpr std::array kFigureTexts{"水色の丸", "黄色の丸", "だいだい色の四角"};
// Indexed by mover, like the figure texts. Both tables have three entries and at() throws beyond
// them, so allowing more movers means adding to both.
constexpr std::array kMoverColours{Rgb::hex(0x00FFFF), Rgb::hex(0xFFFF00), Rgb::hex(0xFF8000)};

std::string ordinal(int index) { return std::to_string(index + 1) + "番目の"; }

// These comparisons rest on the order of FormField: the problem's own fields, then a mover's from
// name on, then a leg's from legKind on. A leg's field therefore counts as a mover's too.
bool isLegField(F field) { return field >= F::legKind; }
bool isMoverField(F field) { return field >= F::name; }

} // namespace

std::span<const FormFieldEntry> formFields() { return kFields; }
const FormFieldEntry &formField(FormField field) { return kFields.at(std::size_t(field)); }
std::span<const FormButtonEntry> formButtons() { return kButtons; }
const FormButtonEntry &formButton(FormButton button) { return kButtons.at(std::size_t(button)); }
const char *moverFigureText(int mover) { return kFigureTexts.at(std::size_t(mover)); }
Rgb moverColour(int mover) { return kMoverColours.at(std::size_t(mover)); }

ProblemForm::ProblemForm(const Problem &problem) { fill(problem); }

// Replaces everything typed so far, movers included; the texts it writes are checked by fault like
// typed ones.
void ProblemForm::fill(const Problem &problem)
{
    using checks::decimalText;
    title_ = problem.title;
    text_ = problem.text;
    roadMetres_ = decimalText(problem.roadMetres);
    topEnd_ = problem.topEnd;
    bottomEnd_ = problem.bottomEnd;
    minutes_ = std::to_string(problem.minutes);
    clock_ = problem.clock;
    movers_.clear();
    for (const Mover &mover : problem.movers) {
        MoverTexts texts{mover.name, decimalText(mover.startMinute), decimalText(mover.startMetres), {}};
        for (const Leg &leg : mover.legs) {
            // A stay sets its kind here, while a move keeps the kind a new LegTexts starts with.
            LegTexts row;
            if (leg.kind == Leg::Kind::stay) {
                row.kind = "stay";
                row.stay = decimalText(leg.minutes);
            } else {
                row.unit = leg.perHour ? "km" : "m";
                // Leg::speed is in metres a minute whatever the unit, so a speed given by the hour
                // is turned back: 250/3 m a minute × 60 / 1000 is 5 km an hour.
                row.speed = decimalText(leg.perHour ? Exact(leg.speed * 60 / 1000) : leg.speed);
                row.to = decimalText(leg.to);
            }
            texts.legs.push_back(std::move(row));
        }
        movers_.push_back(std::move(texts));
    }
}

// Lists the fields of the problem first, then mover by mover, with the legs after the mover's own.
// Fields that a leg's kind leaves unused are listed as well; inUse tells them apart.
std::vector<FieldId> ProblemForm::fields() const
{
    std::vector<FieldId> out;
    for (F field = F::title; field < F::name; field = F(int(field) + 1))
        out.push_back({field});
    for (int m = 0; m < moverCount(); ++m) {
        for (F field : {F::name, F::startMinute, F::startMetres})
            out.push_back({field, m});
        // Counts through the enumerators from legKind to legStay, so a new leg field has to go
        // between those two to be listed.
        for (int k = 0; k < legCount(m); ++k)
            for (F field = F::legKind; field <= F::legStay; field = F(int(field) + 1))
                out.push_back({field, m, k});
    }
    return out;
}

// An index that does not apply must be -1: a title with a mover, or a name with a leg, does not
// exist. slot relies on this test before it indexes the vectors.
bool ProblemForm::exists(const FieldId &id) const
{
    if (!isMoverField(id.field))
        return id.mover == -1 && id.leg == -1;
    if (id.mover < 0 || id.mover >= moverCount())
        return false;
    if (!isLegField(id.field))
        return id.leg == -1;
    return id.leg >= 0 && id.leg < legCount(id.mover);
}

const std::string &ProblemForm::slotOf(const FieldId &id) const
{
    // Casting const away lets both versions share one lookup; slot itself changes nothing, and the
    // caller gets a const reference.
    return const_cast<ProblemForm *>(this)->slot(id);
}

std::string &ProblemForm::slot(const FieldId &id)
{
    if (!exists(id))
        throw std::out_of_range("no such field in the problem form");
    // Three switches go from the problem to the mover to the leg. A field not found at one level
    // falls out through default to the next, and the last default stands for legStay.
    switch (id.field) {
    case F::title: return title_;
    case F::text: return text_;
    case F::roadMetres: return roadMetres_;
    case F::topEnd: return topEnd_;
    case F::bottomEnd: return bottomEnd_;
    case F::minutes: return minutes_;
    case F::clock: return clock_;
    default: break;
    }
    MoverTexts &mover = movers_[std::size_t(id.mover)];
    switch (id.field) {
    case F::name: return mover.name;
    case F::startMinute: return mover.startMinute;
    case F::startMetres: return mover.startMetres;
    default: break;
    }
    LegTexts &leg = mover.legs[std::size_t(id.leg)];
    switch (id.field) {
    case F::legKind: return leg.kind;
    case F::legUnit: return leg.unit;
    case F::legSpeed: return leg.speed;
    case F::legTo: return leg.to;
    default: return leg.stay;
    }
}

const std::string &ProblemForm::text(const FieldId &id) const { return slotOf(id); }

void ProblemForm::type(const FieldId &id, std::string text)
{
    const FormFieldEntry &entry = formField(id.field);
    // A text that is not among the choices is ignored and the old one stays, so kind and unit
    // cannot be typed into something the comparisons elsewhere do not know.
    if (entry.input == InputKind::choice) {
        bool known = false;
        for (const FormChoice &choice : entry.choices)
            known = known || text == choice.value;
        if (!known)
            return;
    }
    // Typed text is bounded as a file is: what a file could not hold is
    // dropped, at a character's boundary.
    if (text.size() > Limits::kFileBytes) {
        std::size_t end = Limits::kFileBytes;
        // text[end] is the first byte to be dropped. While it continues a character, the cut moves
        // back, so a character split after two of its three bytes goes entirely.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text.resize(end);
    }
    // An id that does not exist makes slot throw std::out_of_range, and nothing is changed.
    slot(id) = std::move(text);
}

bool ProblemForm::inUse(const FieldId &id) const
{
    if (!exists(id))
        return false;
    if (!isLegField(id.field) || id.field == F::legKind)
        return true;
    const bool stay = movers_[std::size_t(id.mover)].legs[std::size_t(id.leg)].kind == "stay";
    // True when both sides agree: a stay uses legStay alone, and a move uses the unit, the speed
    // and the place but not legStay.
    return stay == (id.field == F::legStay);
}

std::optional<Exact> ProblemForm::number(const std::string &text) const
{
    return checks::typedNumber(text).value;
}

std::optional<Exact> ProblemForm::road() const
{
    // Makes the same check as fault does for roadMetres, but without calling it: fault asks for
    // the road before it looks at the field, so the two would call each other without end.
    const auto metres = number(roadMetres_);
    if (!metres || !checks::positiveFault(*metres, Limits::kRoadMetres).empty())
        return std::nullopt;
    return metres;
}

std::optional<int> ProblemForm::axisMinutes() const
{
    // An empty fault means the text was read as a whole number in range, so the optional can be
    // dereferenced and the conversion to int loses nothing.
    return fault({F::minutes}).empty() ? std::optional<int>(number(minutes_)->convert_to<int>()) : std::nullopt;
}

// The place a mover has reached when the given leg begins: its start, or where the last move
// before that leg went. Nothing is returned if a text on the way there is at fault, since the
// place is then unknown.
std::optional<Exact> ProblemForm::placeBefore(int mover, int leg) const
{
    if (!fault({F::startMetres, mover}).empty())
        return std::nullopt;
    std::optional<Exact> at = number(movers_[std::size_t(mover)].startMetres);
    // Stays are passed over, as they do not change the place. With a start at 0, a move to 400 and
    // a stay, the third leg begins at 400. fault calls back into this method for legTo, but with a
    // lower leg index, so the recursion ends at the start.
    for (int k = 0; k < leg; ++k) {
        if (!inUse({F::legTo, mover, k}))
            continue;
        if (!at || !fault({F::legTo, mover, k}).empty())
            return std::nullopt;
        at = number(movers_[std::size_t(mover)].legs[std::size_t(k)].to);
    }
    return at;
}

std::string ProblemForm::fault(const FieldId &id) const
{
    // What is typed in an unused field is kept but not judged, so a wrong speed left in a leg
    // switched to a stay does not hold the problem up.
    if (!inUse(id))
        return {};
    const std::string &typed = slotOf(id);
    // Reports why the text is no number if it cannot be read, and otherwise leaves the verdict to
    // the check, which thus gets a real value.
    const auto numberFault = [&typed](auto &&check) -> std::string {
        const checks::TypedNumber read = checks::typedNumber(typed);
        return read.value ? check(*read.value) : read.fault;
    };
    // A place is checked against the road once the road is right; until
    // then, against the longest road there may be.
    const Exact roadOrLongest = road().value_or(Exact(Limits::kRoadMetres));
    switch (id.field) {
    case F::title: return checks::textFault(typed, 0, Limits::kTitleChars);
    case F::text: return checks::textFault(typed, 0, Limits::kTextChars, true);
    case F::topEnd:
    case F::bottomEnd: return checks::textFault(typed, 1, Limits::kEndNameChars);
    case F::clock: return checks::textFault(typed, 1, Limits::kClockChars);
    case F::name: return checks::textFault(typed, 1, Limits::kNameChars);
    case F::roadMetres:
        return numberFault([](const Exact &v) { return checks::positiveFault(v, Limits::kRoadMetres); });
    case F::minutes:
        return numberFault([](const Exact &v) {
            // Tested before the range, so that 30.5 is told to be whole rather than to lie within
            // limits it already meets.
            if (denominator(v) != 1)
                return std::string(checks::kWholeMinutes);
            return checks::rangeFault(v, 1, Limits::kAxisMinutes);
        });
    case F::startMinute: {
        const int axis = axisMinutes().value_or(Limits::kAxisMinutes);
        return numberFault([axis](const Exact &v) { return checks::startMinuteFault(v, axis); });
    }
    case F::startMetres:
    case F::legTo: {
        std::string out = numberFault([&](const Exact &v) { return checks::rangeFault(v, 0, roadOrLongest); });
        // A start may be anywhere on the road. Only a move goes on to the next test, which needs a
        // readable number, and the empty fault guarantees one.
        if (!out.empty() || id.field == F::startMetres)
            return out;
        // A move to where the mover already is would take no time, and tripOf would leave it out.
        // If an earlier text is wrong the place is unknown, and nothing is said here.
        const std::optional<Exact> from = placeBefore(id.mover, id.leg);
        if (from && *number(typed) == *from)
            return "今いる場所と同じです。止まるときは「止まる」の区間にしてください。";
        return {};
    }
    case F::legSpeed: {
        // The limit is in the unit typed, so switching the unit can make the same number right or
        // wrong.
        const bool perHour = movers_[std::size_t(id.mover)].legs[std::size_t(id.leg)].unit == "km";
        const Exact max = perHour ? checks::maxKmh() : Exact(Limits::kSpeed);
        return numberFault([&max](const Exact &v) { return checks::positiveFault(v, max); });
    }
    case F::legStay:
        return numberFault([](const Exact &v) { return checks::positiveFault(v, Limits::kAxisMinutes); });
    case F::legKind:
    case F::legUnit: return {};
    }
    return {};
}

// Adds the mover and the leg in front of the label, counted from one: the speed of leg 1 of mover
// 0, named Ａ, is 「1番目の動くもの（Ａ）の2番目の区間の速さ」. The id must exist, as the movers are indexed without a
// check.
std::string ProblemForm::spokenName(const FieldId &id) const
{
    const char *label = formField(id.field).label;
    if (!isMoverField(id.field))
        return label;
    std::string who = ordinal(id.mover) + "動くもの";
    if (const std::string &name = movers_[std::size_t(id.mover)].name; !name.empty())
        who += "（" + name + "）";
    if (!isLegField(id.field))
        return who + "の" + label;
    return who + "の" + ordinal(id.leg) + "区間の" + label;
}

bool ProblemForm::canAddLeg(int mover) const { return legCount(mover) < Limits::kLegs; }
bool ProblemForm::canRemoveLeg(int mover) const { return legCount(mover) > 1; }
bool ProblemForm::canAddMover() const { return moverCount() < Limits::kMovers; }
bool ProblemForm::canRemoveMover() const { return moverCount() > 1; }

void ProblemForm::addLeg(int mover, int after)
{
    // An index of -1 puts the new leg first, and that of the last leg puts it at the end. Anything
    // outside that, or a full list, changes nothing.
    if (!canAddLeg(mover) || after < -1 || after >= legCount(mover))
        return;
    auto &legs = movers_.at(std::size_t(mover)).legs;
    legs.insert(legs.begin() + (after + 1), LegTexts{});
}

void ProblemForm::removeLeg(int mover, int leg)
{
    // The last leg of a mover cannot go, and likewise the last mover in removeMover, so there is
    // always a row to type in.
    if (!canRemoveLeg(mover) || leg < 0 || leg >= legCount(mover))
        return;
    auto &legs = movers_.at(std::size_t(mover)).legs;
    legs.erase(legs.begin() + leg);
}

void ProblemForm::addMover()
{
    if (!canAddMover())
        return;
    // The empty name is at fault until one is typed, so adding a mover holds back problem(). graph
    // does not need the name and can draw the mover without it.
    movers_.push_back({"", "0", "0", {LegTexts{}}});
}

void ProblemForm::removeMover(int mover)
{
    if (!canRemoveMover() || mover < 0 || mover >= moverCount())
        return;
    movers_.erase(movers_.begin() + mover);
}

int ProblemForm::faultCount() const
{
    int count = 0;
    for (const FieldId &id : fields())
        count += !fault(id).empty();
    return count;
}

std::string ProblemForm::faultSummary() const
{
    const int count = faultCount();
    return count == 0 ? "" : "直すところが " + std::to_string(count) + " か所あります。";
}

// Builds a mover from its texts. With `whole`, one fault anywhere gives nothing; without it, a
// wrong name is let pass and the legs stop before the first that is wrong, which is what the graph
// draws while typing goes on.
std::optional<Mover> ProblemForm::moverSoFar(int m, bool whole) const
{
    for (F field : {F::name, F::startMinute, F::startMetres})
        if (!fault({field, m}).empty() && (whole || field != F::name))
            return std::nullopt;
    const MoverTexts &texts = movers_[std::size_t(m)];
    // The start's two numbers passed fault above, in either mode, so these dereferences find a
    // value.
    Mover mover{texts.name, *number(texts.startMinute), *number(texts.startMetres), {}};
    for (int k = 0; k < legCount(m); ++k) {
        bool right = true;
        for (F field = F::legKind; field <= F::legStay; field = F(int(field) + 1))
            right = right && fault({field, m, k}).empty();
        if (!right) {
            if (whole)
                return std::nullopt;
            // Ends here rather than skipping the leg: the later ones start from where this one
            // would have ended, which is not known.
            break;
        }
        const LegTexts &row = texts.legs[std::size_t(k)];
        Leg leg;
        if (row.kind == "stay") {
            leg.kind = Leg::Kind::stay;
            leg.minutes = *number(row.stay);
        } else {
            leg.perHour = row.unit == "km";
            // The reverse of the conversion in fill, exact both ways: 5 km an hour × 1000 / 60 is
            // 250/3 m a minute.
            leg.speed = leg.perHour ? Exact(*number(row.speed) * 1000 / 60) : *number(row.speed);
            leg.to = *number(row.to);
        }
        mover.legs.push_back(leg);
    }
    return mover;
}

std::optional<Problem> ProblemForm::problem() const
{
    // No fault in any field means that the road, the axis and the movers below all have values, so
    // they are dereferenced without a test.
    if (faultCount() != 0)
        return std::nullopt;
    Problem out{title_, text_, *road(), topEnd_, bottomEnd_, *axisMinutes(), clock_, {}};
    for (int m = 0; m < moverCount(); ++m)
        out.movers.push_back(*moverSoFar(m, true));
    return out;
}

FormGraph ProblemForm::graph() const
{
    using Look = ProblemFormLook;
    FormGraph out;
    const std::optional<Exact> metres = road();
    const std::optional<int> minutes = axisMinutes();
    // Without a road and an axis there is no scale to draw by, so the graph comes back with
    // neither labels nor lines.
    if (!metres || !minutes)
        return out;
    const RectF plot = Look::kGraphPlot;
    const double roadLength = metres->convert_to<double>();
    // Screen y grows downwards, so metres are taken from the plot's bottom edge: minute 40 of 80
    // falls at half the width, and the full road at the top edge. Both divisors are above zero, as
    // road and axisMinutes have checked.
    const auto point = [&](const Exact &t, const Exact &m) {
        return PointF{float(plot.x + t.convert_to<double>() / *minutes * plot.w),
                      float(plot.y + plot.h - m.convert_to<double>() / roadLength * plot.h)};
    };
    const float below = float(plot.y + plot.h + 16);
    out.labels = {
        {"0", {float(plot.x - 4), below}, true},
        {std::to_string(*minutes) + "分", {float(plot.x + plot.w), below}, true},
        {checks::decimalText(*metres) + "m", {float(plot.x - 4), float(plot.y + 10)}, true},
    };
    // A mover whose start is at fault is left out and the others are still drawn. The line keeps
    // the mover's own index, so its colour does not shift when another is missing.
    for (int m = 0; m < moverCount(); ++m) {
        const std::optional<Mover> mover = moverSoFar(m, false);
        if (!mover)
            continue;
        const Trip trip = tripOf(*mover, *minutes);
        // Happens when no leg is right yet: there is no line to draw, and front() below needs a
        // piece.
        if (trip.pieces.empty())
            continue;
        // One starting point, then the end of each piece: as a piece starts where the one before
        // ended, two pieces make three points.
        FormGraphLine line{m, moverColour(m), {point(trip.pieces.front().t0, trip.pieces.front().m0)}};
        for (const TripPiece &piece : trip.pieces)
            line.points.push_back(point(piece.t1, piece.m1));
        out.lines.push_back(std::move(line));
    }
    return out;
}

} // namespace lesson
