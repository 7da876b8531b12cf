/*
 * Checks single values against a problem's limits and converts between typed decimals and exact
 * numbers. The fault functions return a sentence to show, or an empty string when the value
 * passes. typedNumber brings the text to plain ASCII and then reads it as a count of hundredths,
 * so no floating point comes in; decimalText goes the other way.
 */
#include "lesson/problem/problem_checks.h"

namespace lesson::checks {

int characterCount(std::string_view utf8)
{
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: a
    // full-width Ａ is three bytes and counts once.
    for (const unsigned char byte : utf8)
        count += (byte & 0xC0) != 0x80;
    return count;
}

std::string textFault(std::string_view utf8, int minChars, int maxChars, bool lines)
{
    for (const unsigned char byte : utf8)
        if ((byte < 0x20 && !(lines && (byte == '\n' || byte == '\t'))) || byte == 0x7F)
            return lines ? "制御文字は使えません。" : "改行や制御文字は使えません。";
    const int count = characterCount(utf8);
    if (count < minChars || count > maxChars)
        return std::to_string(minChars) + " 文字から " + std::to_string(maxChars) + " 文字までにしてください。";
    return {};
}

std::string rangeFault(const Exact &value, const Exact &min, const Exact &max)
{
    if (value < min || value > max)
        return mixedText(min) + " から " + mixedText(max) + " までにしてください。";
    return {};
}

std::string positiveFault(const Exact &value, const Exact &max)
{
    // The range lets zero through, so zero is refused on its own afterwards, with its own
    // sentence.
    if (std::string fault = rangeFault(value, 0, max); !fault.empty())
        return fault;
    return value == 0 ? "0 より大きくしてください。" : "";
}

std::string startMinuteFault(const Exact &minute, int axisMinutes)
{
    if (std::string fault = rangeFault(minute, 0, axisMinutes); !fault.empty())
        return fault;
    if (minute == axisMinutes)
        return "時間の軸の終わり（" + std::to_string(axisMinutes) + " 分）より前にしてください。";
    return {};
}

std::string decimalsFault()
{
    return "小数は第" + std::to_string(ProblemLimits::kDecimals) + "位までで書いてください。";
}

namespace {

// The typed text in ASCII: full-width digits, point and minus as plain
// ones, blanks (a full-width one too) dropped at either end.
std::string plainNumberText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char byte = text[i];
        // U+FF10..U+FF19 are EF BC 90..99; U+FF0E is EF BC 8E, U+FF0D EF BC 8D;
        // U+2212 (minus) E2 88 92; U+3000 (full-width blank) E3 80 80.
        if (byte == 0xEF && i + 2 < text.size() && (unsigned char)text[i + 1] == 0xBC) {
            const unsigned char last = text[i + 2];
            // Other characters that start with these two bytes become '?', which typedNumber
            // refuses; dropping them would let a number with a stray sign pass.
            if (last >= 0x90 && last <= 0x99)
                out += char('0' + (last - 0x90));
            else if (last == 0x8E)
                out += '.';
            else if (last == 0x8D)
                out += '-';
            else
                out += '?';
            i += 3;
        } else if (text.substr(i, 3) == "\xE2\x88\x92") {
            out += '-';
            i += 3;
        } else if (text.substr(i, 3) == "\xE3\x80\x80") {
            out += ' ';
            i += 3;
        } else {
            out += char(byte);
            ++i;
        }
    }
    // Blanks go from the ends only: one inside, as in "1 000", stays and makes typedNumber refuse
    // the text.
    const auto first = out.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

} // namespace

TypedNumber typedNumber(std::string_view text)
{
    const std::string plain = plainNumberText(text);
    std::size_t at = 0;
    const bool negative = !plain.empty() && plain[0] == '-';
    at += negative;
    std::string whole, fraction;
    bool point = false;
    for (; at < plain.size(); ++at) {
        const char c = plain[at];
        if (c >= '0' && c <= '9')
            (point ? fraction : whole) += c;
        else if (c == '.' && !point)
            point = true;
        else
            return {std::nullopt, kNotANumber};
    }
    // Digits are needed before the point, and after it if there is one: ".5" and "5." are refused.
    if (whole.empty() || (point && fraction.empty()))
        return {std::nullopt, kNotANumber};
    if (fraction.size() > std::size_t(ProblemLimits::kDecimals))
        return {std::nullopt, decimalsFault()};
    // Leading zeros go first, so that the length test counts the digits that matter. With at most
    // 12 left, stoll and the product by 100 stay well inside 64 bits.
    const std::size_t lead = whole.find_first_not_of('0');
    whole = lead == std::string::npos ? "0" : whole.substr(lead);
    if (whole.size() > 12)
        return {std::nullopt, kTooLarge};
    // "62.5" gives 6200 and then 5 × 10 for its single decimal, 6250 in all; "62.05" adds just 5.
    std::int64_t hundredths = std::stoll(whole) * 100;
    if (!fraction.empty())
        hundredths += std::stoll(fraction) * (fraction.size() == 1 ? 10 : 1);
    if (hundredths > kMagnitude * 100)
        return {std::nullopt, kTooLarge};
    return {Exact(negative ? -hundredths : hundredths, 100), {}};
}

std::string decimalText(const Exact &value)
{
    const Exact hundredths = value * 100;
    // A value that needs more than two places, such as 100/3, is written "33 1/3", a form
    // typedNumber does not read.
    if (denominator(hundredths) != 1)
        return mixedText(value);
    const ExactInteger n = numerator(hundredths);
    const ExactInteger size = n < 0 ? ExactInteger(-n) : n;
    std::string text = (n < 0 ? "-" : "") + integerText(ExactInteger(size / 100));
    const int rest = (size % 100).convert_to<int>();
    if (rest != 0) {
        // A rest of 5 must give ".05" and one of 50 ".5": the tens digit is written even when
        // zero, the last one only when it is not.
        text += "." + std::to_string(rest / 10);
        if (rest % 10)
            text += std::to_string(rest % 10);
    }
    return text;
}

} // namespace lesson::checks
