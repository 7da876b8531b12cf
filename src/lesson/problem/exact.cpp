/*
 * Turns exact integers and fractions into decimal text without rounding. integerText writes the
 * digits, and the fraction, mixed and minutes-and-seconds forms are put together from it. The
 * mixed and time forms take the sign off first and split the size into a whole part and a rest, so
 * the sign is written once, in front.
 */
#include "lesson/problem/exact.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace lesson {
namespace {

// Integer division alone would round a negative value up: -7/2 gives -3, and as -3 × 2 is not -7,
// the result steps down to -4.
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
        // Brings the next digit before the point: 3/4 gives 7.5, then 5, hence "75". With another
        // factor in the denominator the rest would never reach zero, so endsAsDecimal has to be
        // asked first.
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

// By blocks of eighteen digits.
std::string integerText(ExactInteger value)
{
    constexpr std::size_t kBlockDigits = 18;
    constexpr std::uint64_t kBlock = 1'000'000'000'000'000'000ULL;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    std::vector<std::uint64_t> blocks; // the lowest first
    // Runs at least once, so that zero still gives a block and is written "0".
    do {
        ExactInteger quotient, remainder;
        divide_qr(value, ExactInteger(kBlock), quotient, remainder);
        blocks.push_back(remainder.convert_to<std::uint64_t>());
        value = std::move(quotient);
    } while (value != 0);
    std::string text = negative ? "-" : "";
    char digits[24];
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        const auto length = std::size_t(std::to_chars(digits, digits + sizeof digits, *block).ptr - digits);
        // Blocks below the highest need their leading zeros back: 10¹⁸ + 5 is the blocks 1 and 5,
        // which would otherwise read "15".
        if (block != blocks.rbegin())
            text.append(kBlockDigits - length, '0');
        text.append(digits, length);
    }
    return text;
}

std::string fractionText(const Exact &value)
{
    if (denominator(value) == 1)
        return integerText(numerator(value));
    return integerText(numerator(value)) + "/" + integerText(denominator(value));
}

std::string mixedText(const Exact &value)
{
    const Exact size = value < 0 ? Exact(-value) : value;
    const ExactInteger whole = floorOf(size);
    const Exact rest = size - whole;
    std::string text = value < 0 ? "-" : "";
    text += integerText(whole);
    if (rest != 0)
        text += " " + fractionText(rest);
    return text;
}

std::string minutesSecondsText(const Exact &minutes)
{
    const Exact size = minutes < 0 ? Exact(-minutes) : minutes;
    const ExactInteger whole = floorOf(size);
    // 100/3 minutes is 33 whole and 1/3 left, which makes 20 seconds.
    const Exact seconds = (size - whole) * 60;
    std::string text = minutes < 0 ? "-" : "";
    text += integerText(whole) + "分";
    if (seconds == 0)
        return text;
    // 75/4 seconds ends, as "18.75"; 60/7 does not, and is written "8 4/7".
    if (endsAsDecimal(denominator(seconds))) {
        const ExactInteger wholeSeconds = floorOf(seconds);
        text += integerText(wholeSeconds);
        const std::string digits = decimalDigits(seconds - wholeSeconds);
        if (!digits.empty())
            text += "." + digits;
    } else {
        text += mixedText(seconds);
    }
    return text + "秒";
}

} // namespace lesson
