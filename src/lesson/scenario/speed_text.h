#pragma once

#include <cstdint>
#include <string_view>

namespace lesson {

// The number at the start of a text, read the way the speed box is read:
// blanks, tabs and line feeds are ignored anywhere in the text; then an
// optional sign, digits, an optional decimal point with more digits and an
// optional exponent, up to the first character that cannot continue the
// number. A text that does not begin with a number gives 0. Full-width
// digits, signs and point (as a Japanese input method types them) count as
// their ASCII forms, and the ideographic space as a blank.
double leadingNumber(std::string_view utf8);

// The milliseconds of an automatic wait for the speed text: the leading
// number rounded to the nearest integer, ties to the even one, and clamped
// to the signed 32-bit range.
std::int32_t speedMilliseconds(std::string_view utf8);

} // namespace lesson
