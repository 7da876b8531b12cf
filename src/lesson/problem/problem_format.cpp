/*
 * Turns the JSON text of a problem file into a Problem and back again. Reading goes in three
 * stages: the byte count is checked, the text is parsed into a Json tree with its nesting bounded,
 * and then the tree is walked field by field, stopping at the first one that fails. The outcome is
 * either a problem together with the text it came from, or one message saying what was refused.
 * Writing takes that earlier text as its base and sets the known fields over it, so keys the
 * reader passes over survive a load and save.
 */
#include "lesson/problem/problem_format.h"

#include "lesson/problem/problem_checks.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace lesson {
namespace {

using Json = nlohmann::json;
using Limits = ProblemLimits;

// The reader demands exactly this name and version and the writer stamps both, so changing either
// value makes files already written unreadable.
constexpr const char *kFormatName = "linear-lesson problem";
constexpr int kVersion = 1;

// The reader refuses without exceptions (the page is built without them):
// each check that fails leaves its message here and returns nothing, and
// every caller passes that on at once.
std::string ordinal(std::size_t index) { return std::to_string(index + 1) + "番目の"; }

// One object serves one reading. A failed check at any depth leaves its message in `refusal`, and
// callers return empty without touching it, so the innermost and most exact message is the one
// reported.
class Checks {
public:
    std::string refusal;

    // std::nullopt_t converts to an empty optional of whatever type the caller returns, so `return
    // refuse(...)` works alike in the readers of numbers, texts, legs and movers.
    std::nullopt_t refuse(const std::string &where, const std::string &what)
    {
        refusal = where + "：" + what;
        return std::nullopt;
    }
    std::nullopt_t refuseWhole(const std::string &what)
    {
        refusal = what;
        return std::nullopt;
    }

    // The field, or nothing (and the refusal) where it is missing.
    const Json *field(const Json &object, const char *key, const std::string &where)
    {
        const auto found = object.find(key);
        if (found == object.end()) {
            refuse(where, "ありません。");
            return nullptr;
        }
        return &*found;
    }

    const Json *objectField(const Json &object, const char *key, const std::string &where)
    {
        const Json *value = field(object, key, where);
        if (value && !value->is_object()) {
            refuse(where, "{ } で囲んだ項目の組で書いてください。");
            return nullptr;
        }
        return value;
    }

    // With minChars 0 the field may be left out and reads as an empty string, as for the title and
    // the problem text. With minChars 1 a missing field is refused. A value of another JSON type
    // is refused in both cases.
    std::optional<std::string> text(const Json &object, const char *key, const std::string &where,
                                    int minChars, int maxChars, bool lines = false)
    {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (minChars == 0)
                return std::string();
            return refuse(where, "ありません。");
        }
        if (!found->is_string())
            return refuse(where, "文字列（\" \" で囲んだ文字）で書いてください。");
        const std::string &value = found->get_ref<const std::string &>();
        if (const std::string fault = checks::textFault(value, minChars, maxChars, lines); !fault.empty())
            return refuse(where, fault);
        return value;
    }

    // A number as the teacher wrote it, exactly: whole, or a decimal of at
    // most two places (62.5 is 625/10, never the binary fraction nearest it).
    std::optional<Exact> number(const Json &value, const std::string &where, const Exact &min, const Exact &max)
    {
        using checks::kMagnitude, checks::kTooLarge;
        Exact exact;
        // Unsigned comes first because is_number_integer() is true for unsigned values too. Read
        // as int64, 18446744073709551615 would turn into -1 and slip past the size limit.
        if (value.is_number_unsigned()) {
            const auto whole = value.get<std::uint64_t>();
            if (whole > std::uint64_t(kMagnitude))
                return refuse(where, kTooLarge);
            exact = Exact(std::int64_t(whole));
        } else if (value.is_number_integer()) {
            const auto whole = value.get<std::int64_t>();
            if (whole < -kMagnitude || whole > kMagnitude)
                return refuse(where, kTooLarge);
            exact = Exact(whole);
        } else if (value.is_number_float()) {
            const double real = value.get<double>();
            if (!std::isfinite(real) || std::fabs(real) > double(kMagnitude))
                return refuse(where, kTooLarge);
            // The tolerance absorbs binary rounding: 0.29 * 100 gives 28.999999999999996, which is
            // within 1e-6 of 29 and is accepted. 0.125 gives 12.5, half away from its rounded
            // value, and is refused as having too many decimals.
            const double hundredths = std::round(real * 100);
            if (std::fabs(real * 100 - hundredths) > 1e-6)
                return refuse(where, checks::decimalsFault());
            // The whole number of hundredths goes into the Exact before the division, so the
            // division is exact: 62.5 becomes 6250, then 125/2. Dividing the int64 itself would
            // drop the fraction.
            exact = static_cast<std::int64_t>(hundredths);
            exact /= 100;
        } else {
            return refuse(where, checks::kNotANumber);
        }
        if (const std::string fault = checks::rangeFault(exact, min, max); !fault.empty())
            return refuse(where, fault);
        return exact;
    }

    std::optional<Exact> numberField(const Json &object, const char *key, const std::string &where,
                                     const Exact &min, const Exact &max)
    {
        const auto value = field(object, key, where);
        if (!value)
            return std::nullopt;
        return number(*value, where, min, max);
    }

    // The range handed to number() starts at 0 itself, so the demand for more than that is left to
    // positiveFault, which runs only on a value that has already passed the range.
    std::optional<Exact> positive(const Json &value, const std::string &where, const Exact &max)
    {
        const auto exact = number(value, where, 0, max);
        if (exact)
            if (const std::string fault = checks::positiveFault(*exact, max); !fault.empty())
                return refuse(where, fault);
        return exact;
    }

    // `from` is where the mover stands when the leg begins, and `road` is the road's length, the
    // upper bound for the destination. The kind of leg is not stored in the file; it follows from
    // which keys are present.
    std::optional<Leg> readLeg(const Json &leg, const std::string &where, const Exact &from, const Exact &road)
    {
        if (!leg.is_object())
            return refuse(where, "{ } で囲んだ項目の組で書いてください。");
        const bool stay = leg.contains("stay");
        const bool perHour = leg.contains("kmh");
        const bool move = leg.contains("speed") || perHour || leg.contains("to");
        // `stay == move` catches both bad cases at once: {} has neither kind, and {"stay": 5,
        // "to": 100} has both. Giving both "speed" and "kmh" is refused too. A leg with only "to"
        // passes here and is refused below for its missing speed.
        if (stay == move || (perHour && leg.contains("speed")))
            return refuse(where, "速さと行き先（\"speed\" と \"to\"）か、止まる時間（\"stay\"）のどちらかで書いてください。");
        Leg out;
        if (stay) {
            out.kind = Leg::Kind::stay;
            const auto minutes = positive(leg["stay"], where + "の止まる時間", Limits::kAxisMinutes);
            if (!minutes)
                return std::nullopt;
            out.minutes = *minutes;
            return out;
        }
        out.kind = Leg::Kind::move;
        out.perHour = perHour;
        const std::string speedWhere = where + "の速さ";
        std::optional<Exact> speed;
        if (perHour) {
            speed = positive(leg["kmh"], speedWhere, checks::maxKmh());
            // Kilometres an hour become metres a minute, the unit of Leg::speed: 4.8 * 1000 / 60
            // is exactly 80. The limit was applied to the km/h figure as written, and perHour
            // tells the writer to convert back.
            if (speed)
                speed = *speed * 1000 / 60;
        } else if (const auto value = field(leg, "speed", speedWhere)) {
            speed = positive(*value, speedWhere, Limits::kSpeed);
        }
        // Covers a missing speed and a faulty one alike; either way the refusal has already been
        // set.
        if (!speed)
            return std::nullopt;
        out.speed = *speed;
        const auto to = numberField(leg, "to", where + "の行き先", 0, road);
        if (!to)
            return std::nullopt;
        // A move must change the place. Both sides are exact fractions, so plain equality is
        // reliable here.
        if (*to == from)
            return refuse(where + "の行き先", "今いる場所と同じです。止まるときは \"stay\" で書いてください。");
        out.to = *to;
        return out;
    }

    // `road` and `minutes` must already have been checked, since they bound the start and each
    // leg's destination. The name is read first so that later messages can carry it after the
    // mover's number.
    std::optional<Mover> readMover(const Json &mover, const std::string &where, const Exact &road, int minutes)
    {
        if (!mover.is_object())
            return refuse(where, "{ } で囲んだ項目の組で書いてください。");
        Mover out;
        const auto name = text(mover, "name", where + "の名前", 1, Limits::kNameChars);
        if (!name)
            return std::nullopt;
        out.name = *name;
        const std::string who = where + "（" + out.name + "）";
        const auto start = objectField(mover, "start", who + "の出発");
        if (!start)
            return std::nullopt;
        const auto startMinute = numberField(*start, "minute", who + "の出発の時刻", 0, minutes);
        if (!startMinute)
            return std::nullopt;
        if (const std::string fault = checks::startMinuteFault(*startMinute, minutes); !fault.empty())
            return refuse(who + "の出発の時刻", fault);
        out.startMinute = *startMinute;
        const auto startMetres = numberField(*start, "metres", who + "の出発の場所", 0, road);
        if (!startMetres)
            return std::nullopt;
        out.startMetres = *startMetres;
        const auto legs = field(mover, "legs", who + "の区間");
        if (!legs)
            return std::nullopt;
        if (!legs->is_array() || legs->empty() || legs->size() > std::size_t(Limits::kLegs))
            return refuse(who + "の区間", "[ ] で囲んで 1 つから " + std::to_string(Limits::kLegs) + " つまで書いてください。");
        // Follows the mover from leg to leg. Starting at 0, a move to 600 sets it to 600 and a
        // stay leaves it there, so a following move to 600 is refused as going nowhere.
        Exact at = out.startMetres;
        for (std::size_t k = 0; k < legs->size(); ++k) {
            const auto read = readLeg((*legs)[k], who + "の" + ordinal(k) + "区間", at, road);
            if (!read)
                return std::nullopt;
            out.legs.push_back(*read);
            if (read->kind == Leg::Kind::move)
                at = read->to;
        }
        return out;
    }

    // The order matters: the road's length and the time axis are read before the movers, whose
    // fields are checked against them. It also decides which fault is reported when a file has
    // several.
    std::optional<Problem> readFile(const Json &file)
    {
        // The object test must come first, because value() throws on any other JSON type. A
        // missing key yields null, which equals neither the name nor the version.
        if (!file.is_object() || file.value("format", Json()) != kFormatName)
            return refuseWhole("linear-lesson の問題のファイルではありません。");
        const Json version = file.value("version", Json());
        // The integer test is needed besides the comparison, because the library finds 1.0 equal
        // to 1.
        if (!version.is_number_integer() || version != kVersion)
            return refuseWhole("この版の問題のファイルは読めません。読めるのは版 1 のファイルです。");
        Problem out;
        const auto title = text(file, "title", "題名", 0, Limits::kTitleChars);
        if (!title)
            return std::nullopt;
        out.title = *title;
        const auto body = text(file, "text", "問題文", 0, Limits::kTextChars, true);
        if (!body)
            return std::nullopt;
        out.text = *body;
        const auto road = objectField(file, "road", "道");
        if (!road)
            return std::nullopt;
        const auto length = field(*road, "metres", "道の長さ");
        const auto metres = length ? positive(*length, "道の長さ", Limits::kRoadMetres) : std::nullopt;
        if (!metres)
            return std::nullopt;
        out.roadMetres = *metres;
        const auto top = text(*road, "top", "道の上の端の名前", 1, Limits::kEndNameChars);
        if (!top)
            return std::nullopt;
        out.topEnd = *top;
        const auto bottom = text(*road, "bottom", "道の下の端の名前", 1, Limits::kEndNameChars);
        if (!bottom)
            return std::nullopt;
        out.bottomEnd = *bottom;
        const auto axis = field(file, "minutes", "時間の軸の長さ");
        if (!axis)
            return std::nullopt;
        // Tested on the JSON type, before number(), which would accept 60.0 or 62.5.
        if (!axis->is_number_integer())
            return refuse("時間の軸の長さ", checks::kWholeMinutes);
        const auto minutes = number(*axis, "時間の軸の長さ", 1, Limits::kAxisMinutes);
        if (!minutes)
            return std::nullopt;
        out.minutes = int(minutes->convert_to<double>());
        const auto clock = text(file, "clock", "時間の見出し", 1, Limits::kClockChars);
        if (!clock)
            return std::nullopt;
        out.clock = *clock;
        const auto movers = field(file, "movers", "動くもの");
        if (!movers)
            return std::nullopt;
        if (!movers->is_array() || movers->empty() || movers->size() > std::size_t(Limits::kMovers))
            return refuse("動くもの", "[ ] で囲んで 1 つから " + std::to_string(Limits::kMovers) + " つまで書いてください。");
        for (std::size_t k = 0; k < movers->size(); ++k) {
            const auto read = readMover((*movers)[k], ordinal(k) + "動くもの", out.roadMetres, out.minutes);
            if (!read)
                return std::nullopt;
            out.movers.push_back(*read);
        }
        return out;
    }
};

// The JSON parser's own events, with nesting bounded and the place of a
// syntax error kept; it reports through return values, never by throwing.
class BoundedParser : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    // The false turns off the base parser's exceptions, so a syntax error comes back as a false
    // result. The tree is built directly in `into`, which must outlive the parser.
    explicit BoundedParser(Json &into) : Dom(into, false) {}

    bool tooDeep = false;
    std::optional<std::size_t> brokenAt;

    // deeper() runs first, so a container past the limit is never opened in the tree, and the
    // false result ends the parse.
    bool start_object(std::size_t elements) { return deeper() && Dom::start_object(elements); }
    bool start_array(std::size_t elements) { return deeper() && Dom::start_array(elements); }
    bool end_object() { --depth_; return Dom::end_object(); }
    bool end_array() { --depth_; return Dom::end_array(); }
    template <class Error>
    bool parse_error(std::size_t byte, const std::string &token, const Error &error)
    {
        brokenAt = byte;
        return Dom::parse_error(byte, token, error);
    }

private:
    int depth_ = 0;
    // Counts the containers open at this moment, not those seen so far: the end events count back
    // down, so long lists of siblings cost nothing. The outermost object is level 1, and exactly
    // kDepth levels are allowed.
    bool deeper()
    {
        tooDeep = ++depth_ > Limits::kDepth;
        return !tooDeep;
    }
};

// Whole values are written as JSON integers, so 60 does not turn into 60.0. Others go through a
// double: 125/2 is written as 62.5, which number() rounds back to hundredths and restores exactly.
// The numerator of a whole value must fit in 64 bits.
Json numberJson(const Exact &value)
{
    if (denominator(value) == 1)
        return Json(numerator(value).convert_to<std::int64_t>());
    return Json(value.convert_to<double>());
}

// parent[key] as an object, keeping what it held.
Json &objectIn(Json &parent, const char *key)
{
    // operator[] inserts null for a missing key, so one test covers both an absent value and one
    // of the wrong type.
    Json &value = parent[key];
    if (!value.is_object())
        value = Json::object();
    return value;
}

// parent[key] as an array of `count` objects, keeping what each held.
Json &objectsIn(Json &parent, const char *key, std::size_t count)
{
    Json &array = parent[key];
    if (!array.is_array())
        array = Json::array();
    // Elements are matched by place: surplus ones go from the end, and element k keeps its extra
    // keys whichever mover or leg now stands at k.
    while (array.size() > count)
        array.erase(array.size() - 1);
    while (array.size() < count)
        array.push_back(Json::object());
    // The callers index each element by key, which the library allows on objects but not on
    // numbers or strings.
    for (Json &element : array)
        if (!element.is_object())
            element = Json::object();
    return array;
}

} // namespace

// On success `problem` is set and `error` is empty; on failure it is the reverse, and `kept` is
// not filled in. The size is checked first so that an oversized text is never parsed.
ProblemRead readProblem(std::string_view utf8)
{
    ProblemRead read;
    read.error = problemSizeRefusal(utf8.size());
    if (!read.error.empty())
        return read;
    Json file;
    BoundedParser parser(file);
    if (!Json::sax_parse(utf8.begin(), utf8.end(), &parser)) {
        // Stopping for depth raises no parse_error event, so brokenAt stays empty and this flag is
        // the only sign of the cause.
        if (parser.tooDeep)
            read.error = "問題のファイルの入れ子が深すぎます。";
        else if (parser.brokenAt)
            read.error = "問題のファイルが JSON として読めません（" + std::to_string(*parser.brokenAt) + " バイト目）。";
        else
            read.error = "問題のファイルが JSON として読めません。";
        return read;
    }
    Checks checks;
    read.problem = checks.readFile(file);
    if (!read.problem)
        read.error = checks.refusal;
    else
        read.kept = std::string(utf8);
    return read;
}

// `kept` is the text of an earlier reading, or empty for a new file. If it does not parse to an
// object, the writer starts from an empty one.
std::string writeProblem(const Problem &problem, std::string_view kept)
{
    Json file = Json::object();
    if (!kept.empty()) {
        file = Json::parse(kept.begin(), kept.end(), nullptr, false);
        if (!file.is_object())
            file = Json::object();
    }
    file["format"] = kFormatName;
    file["version"] = kVersion;
    file["title"] = problem.title;
    file["text"] = problem.text;
    Json &road = objectIn(file, "road");
    road["metres"] = numberJson(problem.roadMetres);
    road["top"] = problem.topEnd;
    road["bottom"] = problem.bottomEnd;
    file["minutes"] = problem.minutes;
    file["clock"] = problem.clock;
    Json &movers = objectsIn(file, "movers", problem.movers.size());
    for (std::size_t k = 0; k < problem.movers.size(); ++k) {
        const Mover &mover = problem.movers[k];
        Json &out = movers[k];
        out["name"] = mover.name;
        Json &start = objectIn(out, "start");
        start["minute"] = numberJson(mover.startMinute);
        start["metres"] = numberJson(mover.startMetres);
        Json &legs = objectsIn(out, "legs", mover.legs.size());
        for (std::size_t j = 0; j < mover.legs.size(); ++j) {
            Json &leg = legs[j];
            // All four keys go before the new ones are set. Otherwise a leg changed from a move to
            // a stay would hold "stay" beside its old "speed" and "to", and readLeg would refuse
            // the file. Other keys in the leg remain.
            for (const char *key : {"stay", "speed", "kmh", "to"})
                leg.erase(key);
            const Leg &in = mover.legs[j];
            if (in.kind == Leg::Kind::stay) {
                leg["stay"] = numberJson(in.minutes);
                continue;
            }
            // The inverse of readLeg's conversion: 80 metres a minute is 80 * 60 / 1000 = 4.8
            // km/h, so a speed given per hour is written per hour again.
            leg[in.perHour ? "kmh" : "speed"] = numberJson(in.perHour ? Exact(in.speed * 60 / 1000) : in.speed);
            leg["to"] = numberJson(in.to);
        }
    }
    // Typed text is not checked as UTF-8 yet: a stray byte is replaced, never thrown on.
    return file.dump(1, '\t', false, Json::error_handler_t::replace);
}

} // namespace lesson

namespace lesson {

// Returns an empty string when the size is allowed; a file of exactly kFileBytes still is.
std::string problemSizeRefusal(std::uint64_t bytes)
{
    if (bytes <= Limits::kFileBytes)
        return {};
    return "問題のファイルが大きすぎます（" + std::to_string(Limits::kFileBytes / 1024) + " KiB まで）。";
}

// Rewrites the JSON on one line without spaces between tokens. Only the syntax matters here, not
// whether it is a valid problem, and text that does not parse comes back unchanged. The library
// holds objects sorted by key, so the order of keys may differ from the input.
std::string compactProblemFile(std::string_view file)
{
    const Json parsed = Json::parse(file.begin(), file.end(), nullptr, false);
    return parsed.is_discarded() ? std::string(file) : parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace lesson
