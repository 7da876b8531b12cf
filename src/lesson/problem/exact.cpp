#include "lesson/problem/exact.h"

namespace lesson {
namespace {

ExactInteger floorOf(const Exact &value)
{
    const ExactInteger n = numerator(value), d = denominator(value);
    ExactInteger q = n / d; // truncates toward zero
    if (n < 0 && q * d != n)
        --q;
    return q;
}

// The digits of a fraction in [0, 1) whose denominator has no factor but 2
// and 5, so that they end.
std::string decimalDigits(Exact fraction)
{
    std::string digits;
    while (fraction != 0) {
        fraction *= 10;
        const ExactInteger digit = floorOf(fraction);
        digits += char('0' + digit.convert_to<int>());
        fraction -= digit;
    }
    return digits;
}

bool endsAsDecimal(ExactInteger denominatorValue)
{
    for (const int factor : {2, 5})
        while (denominatorValue % factor == 0)
            denominatorValue /= factor;
    return denominatorValue == 1;
}

} // namespace

std::string fractionText(const Exact &value)
{
    if (denominator(value) == 1)
        return numerator(value).str();
    return numerator(value).str() + "/" + denominator(value).str();
}

std::string mixedText(const Exact &value)
{
    const Exact size = value < 0 ? Exact(-value) : value;
    const ExactInteger whole = floorOf(size);
    const Exact rest = size - whole;
    std::string text = value < 0 ? "-" : "";
    text += whole.str();
    if (rest != 0)
        text += " " + fractionText(rest);
    return text;
}

std::string minutesSecondsText(const Exact &minutes)
{
    const Exact size = minutes < 0 ? Exact(-minutes) : minutes;
    const ExactInteger whole = floorOf(size);
    const Exact seconds = (size - whole) * 60;
    std::string text = minutes < 0 ? "-" : "";
    text += whole.str() + "分";
    if (seconds == 0)
        return text;
    if (endsAsDecimal(denominator(seconds))) {
        const ExactInteger wholeSeconds = floorOf(seconds);
        text += wholeSeconds.str();
        const std::string digits = decimalDigits(seconds - wholeSeconds);
        if (!digits.empty())
            text += "." + digits;
    } else {
        text += mixedText(seconds);
    }
    return text + "秒";
}

} // namespace lesson
