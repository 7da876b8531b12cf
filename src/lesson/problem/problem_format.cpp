#include "lesson/problem/problem_format.h"

#include "lesson/problem/problem_checks.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace lesson {
namespace {

using Json = nlohmann::json;
using Limits = ProblemLimits;

constexpr const char *kFormatName = "linear-lesson problem";
constexpr int kVersion = 1;

// A refusal on its way out of the reader, already in the teacher's words.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string &where, const std::string &what)
{
    throw Refusal(where + "：" + what);
}

std::string ordinal(std::size_t index) { return std::to_string(index + 1) + "番目の"; }

const Json &field(const Json &object, const char *key, const std::string &where)
{
    const auto found = object.find(key);
    if (found == object.end())
        refuse(where, "ありません。");
    return *found;
}

const Json &objectField(const Json &object, const char *key, const std::string &where)
{
    const Json &value = field(object, key, where);
    if (!value.is_object())
        refuse(where, "{ } で囲んだ項目の組で書いてください。");
    return value;
}

std::string text(const Json &object, const char *key, const std::string &where, int minChars,
                 int maxChars, bool lines = false)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        if (minChars == 0)
            return {};
        refuse(where, "ありません。");
    }
    if (!found->is_string())
        refuse(where, "文字列（\" \" で囲んだ文字）で書いてください。");
    const std::string value = found->get<std::string>();
    if (const std::string fault = checks::textFault(value, minChars, maxChars, lines); !fault.empty())
        refuse(where, fault);
    return value;
}

// A number as the teacher wrote it, exactly: whole, or a decimal of at most
// two places (62.5 is 625/10, never the binary fraction nearest it).
Exact number(const Json &value, const std::string &where, const Exact &min, const Exact &max)
{
    using checks::kMagnitude, checks::kTooLarge;
    Exact exact;
    if (value.is_number_unsigned()) {
        const auto whole = value.get<std::uint64_t>();
        if (whole > std::uint64_t(kMagnitude))
            refuse(where, kTooLarge);
        exact = Exact(std::int64_t(whole));
    } else if (value.is_number_integer()) {
        const auto whole = value.get<std::int64_t>();
        if (whole < -kMagnitude || whole > kMagnitude)
            refuse(where, kTooLarge);
        exact = Exact(whole);
    } else if (value.is_number_float()) {
        const double real = value.get<double>();
        if (!std::isfinite(real) || std::fabs(real) > double(kMagnitude))
            refuse(where, kTooLarge);
        const double hundredths = std::round(real * 100);
        if (std::fabs(real * 100 - hundredths) > 1e-6)
            refuse(where, checks::decimalsFault());
        exact = Exact(static_cast<std::int64_t>(hundredths), 100);
    } else {
        refuse(where, checks::kNotANumber);
    }
    if (const std::string fault = checks::rangeFault(exact, min, max); !fault.empty())
        refuse(where, fault);
    return exact;
}

Exact positive(const Json &value, const std::string &where, const Exact &max)
{
    const Exact exact = number(value, where, 0, max);
    if (const std::string fault = checks::positiveFault(exact, max); !fault.empty())
        refuse(where, fault);
    return exact;
}

Leg readLeg(const Json &leg, const std::string &where, const Exact &from, const Exact &road)
{
    if (!leg.is_object())
        refuse(where, "{ } で囲んだ項目の組で書いてください。");
    const bool stay = leg.contains("stay");
    const bool perHour = leg.contains("kmh");
    const bool move = leg.contains("speed") || perHour || leg.contains("to");
    if (stay == move || (perHour && leg.contains("speed")))
        refuse(where, "速さと行き先（\"speed\" と \"to\"）か、止まる時間（\"stay\"）のどちらかで書いてください。");
    Leg out;
    if (stay) {
        out.kind = Leg::Kind::stay;
        out.minutes = positive(leg.at("stay"), where + "の止まる時間", Limits::kAxisMinutes);
        return out;
    }
    out.kind = Leg::Kind::move;
    out.perHour = perHour;
    if (perHour)
        out.speed = positive(leg.at("kmh"), where + "の速さ", checks::maxKmh()) * 1000 / 60;
    else
        out.speed = positive(field(leg, "speed", where + "の速さ"), where + "の速さ", Limits::kSpeed);
    out.to = number(field(leg, "to", where + "の行き先"), where + "の行き先", 0, road);
    if (out.to == from)
        refuse(where + "の行き先", "今いる場所と同じです。止まるときは \"stay\" で書いてください。");
    return out;
}

Mover readMover(const Json &mover, const std::string &where, const Exact &road, int minutes)
{
    if (!mover.is_object())
        refuse(where, "{ } で囲んだ項目の組で書いてください。");
    Mover out;
    out.name = text(mover, "name", where + "の名前", 1, Limits::kNameChars);
    const std::string who = where + "（" + out.name + "）";
    const Json &start = objectField(mover, "start", who + "の出発");
    out.startMinute = number(field(start, "minute", who + "の出発の時刻"), who + "の出発の時刻", 0, minutes);
    if (const std::string fault = checks::startMinuteFault(out.startMinute, minutes); !fault.empty())
        refuse(who + "の出発の時刻", fault);
    out.startMetres = number(field(start, "metres", who + "の出発の場所"), who + "の出発の場所", 0, road);
    const Json &legs = field(mover, "legs", who + "の区間");
    if (!legs.is_array() || legs.empty() || legs.size() > std::size_t(Limits::kLegs))
        refuse(who + "の区間", "[ ] で囲んで 1 つから " + std::to_string(Limits::kLegs) + " つまで書いてください。");
    Exact at = out.startMetres;
    for (std::size_t k = 0; k < legs.size(); ++k) {
        out.legs.push_back(readLeg(legs[k], who + "の" + ordinal(k) + "区間", at, road));
        if (out.legs.back().kind == Leg::Kind::move)
            at = out.legs.back().to;
    }
    return out;
}

Problem readChecked(const Json &file)
{
    if (!file.is_object() || file.value("format", Json()) != kFormatName)
        throw Refusal("linear-lesson の問題のファイルではありません。");
    const Json version = file.value("version", Json());
    if (!version.is_number_integer() || version != kVersion)
        throw Refusal("この版の問題のファイルは読めません。読めるのは版 1 のファイルです。");
    Problem out;
    out.title = text(file, "title", "題名", 0, Limits::kTitleChars);
    out.text = text(file, "text", "問題文", 0, Limits::kTextChars, true);
    const Json &road = objectField(file, "road", "道");
    out.roadMetres = positive(field(road, "metres", "道の長さ"), "道の長さ", Limits::kRoadMetres);
    out.topEnd = text(road, "top", "道の上の端の名前", 1, Limits::kEndNameChars);
    out.bottomEnd = text(road, "bottom", "道の下の端の名前", 1, Limits::kEndNameChars);
    const Json &minutes = field(file, "minutes", "時間の軸の長さ");
    if (!minutes.is_number_integer())
        refuse("時間の軸の長さ", checks::kWholeMinutes);
    out.minutes = int(number(minutes, "時間の軸の長さ", 1, Limits::kAxisMinutes).convert_to<double>());
    out.clock = text(file, "clock", "時間の見出し", 1, Limits::kClockChars);
    const Json &movers = field(file, "movers", "動くもの");
    if (!movers.is_array() || movers.empty() || movers.size() > std::size_t(Limits::kMovers))
        refuse("動くもの", "[ ] で囲んで 1 つから " + std::to_string(Limits::kMovers) + " つまで書いてください。");
    for (std::size_t k = 0; k < movers.size(); ++k)
        out.movers.push_back(readMover(movers[k], ordinal(k) + "動くもの", out.roadMetres, out.minutes));
    return out;
}

Json numberJson(const Exact &value)
{
    if (denominator(value) == 1)
        return Json(numerator(value).convert_to<std::int64_t>());
    return Json(value.convert_to<double>());
}

// parent[key] as an object, keeping what it held.
Json &objectIn(Json &parent, const char *key)
{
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
    while (array.size() > count)
        array.erase(array.size() - 1);
    while (array.size() < count)
        array.push_back(Json::object());
    for (Json &element : array)
        if (!element.is_object())
            element = Json::object();
    return array;
}

} // namespace

ProblemRead readProblem(std::string_view utf8)
{
    ProblemRead read;
    if (utf8.size() > Limits::kFileBytes) {
        read.error = "問題のファイルが大きすぎます（" + std::to_string(Limits::kFileBytes / 1024) + " KiB まで）。";
        return read;
    }
    try {
        const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t, Json &) {
            if (depth > Limits::kDepth)
                throw Refusal("問題のファイルの入れ子が深すぎます。");
            return true;
        };
        const Json file = Json::parse(utf8.begin(), utf8.end(), depthLimit);
        read.problem = readChecked(file);
        read.kept = std::string(utf8);
    } catch (const Refusal &refusal) {
        read.error = refusal.what();
    } catch (const Json::parse_error &error) {
        read.error = "問題のファイルが JSON として読めません（" + std::to_string(error.byte) + " バイト目）。";
    } catch (const Json::exception &) {
        read.error = "問題のファイルが JSON として読めません。";
    }
    if (read.error.size())
        read.problem.reset();
    return read;
}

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
            for (const char *key : {"stay", "speed", "kmh", "to"})
                leg.erase(key);
            const Leg &in = mover.legs[j];
            if (in.kind == Leg::Kind::stay) {
                leg["stay"] = numberJson(in.minutes);
                continue;
            }
            leg[in.perHour ? "kmh" : "speed"] = numberJson(in.perHour ? Exact(in.speed * 60 / 1000) : in.speed);
            leg["to"] = numberJson(in.to);
        }
    }
    return file.dump(1, '\t', false);
}

} // namespace lesson
