#pragma once

#include "lesson/problem/exact.h"
#include "lesson/problem/problem_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace lesson::checks {

// What is wrong with one value of a problem, in the teacher's words, the
// same whether it came in a file or was typed in the editor; empty when
// nothing is. The caller says where (「道の長さ：」) when it has to.

// Characters, not bytes: the limits are what the teacher sees.
int characterCount(std::string_view utf8);

// A name or a text of `minChars` to `maxChars` characters; `lines` lets
// line breaks and tabs in.
std::string textFault(std::string_view utf8, int minChars, int maxChars, bool lines = false);

// A number within [min, max]; a positive one above zero too.
std::string rangeFault(const Exact &value, const Exact &min, const Exact &max);
std::string positiveFault(const Exact &value, const Exact &max);
// A start on the time axis, before its end.
std::string startMinuteFault(const Exact &minute, int axisMinutes);

inline constexpr const char *kNotANumber = "数で書いてください。";
inline constexpr const char *kTooLarge = "大きすぎます。";
inline constexpr const char *kWholeMinutes = "分の数を整数で書いてください。";
std::string decimalsFault();

// The largest number either reads: a road's length in hundredths.
inline constexpr std::int64_t kMagnitude = ProblemLimits::kRoadMetres * 100LL;
// The fastest move 時速 km may say, as 分速 m allows.
inline Exact maxKmh() { return Exact(ProblemLimits::kSpeed) * 60 / 1000; }

// A number as the teacher types it: whole, or a decimal of at most two
// places, read exactly; full-width digits, point and minus as an IME gives
// them, and blanks around it, are taken too.
struct TypedNumber {
    std::optional<Exact> value;
    std::string fault;
};
TypedNumber typedNumber(std::string_view text);

// A number written back as a teacher would type it: "62.5", "4000".
std::string decimalText(const Exact &value);

} // namespace lesson::checks
