#include "lesson/scenario/speed_text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <version>
#include <cmath>
#include <limits>
#include <string>

namespace lesson {
namespace {

// Decodes one UTF-8 code point at `i` and advances past it; malformed bytes
// come back one at a time as themselves, which no number accepts.
char32_t nextCodePoint(std::string_view s, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) { extra = 3; cp = lead & 0x07; }
    else if (lead >= 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if (lead >= 0xC0) { extra = 1; cp = lead & 0x1F; }
    if (lead < 0x80 || extra == 0 || i + extra >= s.size()) {
        ++i;
        return lead;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The ASCII character a code point stands for in a number, '\0' for one to
// skip, or 0xFF for one that ends the number.
char numberChar(char32_t cp)
{
    if (cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\u3000')
        return '\0';
    if (cp >= U'\uFF10' && cp <= U'\uFF19')
        return static_cast<char>('0' + (cp - U'\uFF10'));
    switch (cp) {
    case U'\uFF0B': return '+';
    case U'\uFF0D': return '-';
    case U'\uFF0E': return '.';
    case U'\uFF25': return 'E';
    case U'\uFF45': return 'e';
    default: break;
    }
    if (cp < 0x80)
        return static_cast<char>(cp);
    return static_cast<char>(0xFF);
}

} // namespace

double leadingNumber(std::string_view utf8)
{
    // The characters of the number as read so far, in ASCII.
    std::string mantissa;
    std::string exponent;
    enum class Stage { sign, integer, fraction, exponentMark, exponentSign, exponentDigits } stage = Stage::sign;
    bool anyDigit = false;

    for (std::size_t i = 0; i < utf8.size();) {
        const char c = numberChar(nextCodePoint(utf8, i));
        if (c == '\0')
            continue;
        const bool digit = c >= '0' && c <= '9';
        bool taken = true;
        switch (stage) {
        case Stage::sign:
            if (c == '+' || c == '-') { mantissa += c; stage = Stage::integer; }
            else if (digit) { mantissa += c; anyDigit = true; stage = Stage::integer; }
            else if (c == '.') { mantissa += c; stage = Stage::fraction; }
            else taken = false;
            break;
        case Stage::integer:
            if (digit) { mantissa += c; anyDigit = true; }
            else if (c == '.') { mantissa += c; stage = Stage::fraction; }
            else if ((c == 'e' || c == 'E') && anyDigit) stage = Stage::exponentMark;
            else taken = false;
            break;
        case Stage::fraction:
            if (digit) { mantissa += c; anyDigit = true; }
            else if ((c == 'e' || c == 'E') && anyDigit) stage = Stage::exponentMark;
            else taken = false;
            break;
        case Stage::exponentMark:
            if (c == '+' || c == '-') { exponent += c; stage = Stage::exponentSign; }
            else if (digit) { exponent += c; stage = Stage::exponentDigits; }
            else taken = false;
            break;
        case Stage::exponentSign:
        case Stage::exponentDigits:
            if (digit) { exponent += c; stage = Stage::exponentDigits; }
            else taken = false;
            break;
        }
        if (!taken)
            break;
    }
    if (!anyDigit)
        return 0;
    if (stage != Stage::exponentDigits)
        exponent.clear(); // "1e" and "1e+" read as 1

    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    std::string number = mantissa;
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.erase(0, 1);
    if (!exponent.empty()) {
        number += 'e';
        number += exponent.front() == '+' ? exponent.substr(1) : exponent;
    }

    double value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
#else
    // A library without floating-point from_chars (the browser build's):
    // strtod reads the same ASCII digits, point and exponent. Its locale is
    // always "C" there. ERANGE with an infinite or zero result is what
    // from_chars reports as out of range; a subnormal result stands.
    errno = 0;
    value = std::strtod(number.c_str(), nullptr);
    std::errc error{};
    if (errno == ERANGE && (value == 0 || std::isinf(value)))
        error = std::errc::result_out_of_range;
#endif
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinite or zero by the
        // exponent's sign.
        const bool tiny = !exponent.empty() && exponent.front() == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

std::int32_t speedMilliseconds(std::string_view utf8)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(leadingNumber(utf8));
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (rounded <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= high)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

} // namespace lesson
