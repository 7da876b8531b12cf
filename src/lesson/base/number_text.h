#pragma once

#include <string>

namespace lesson {

// How the steps and the axis labels write a number: the place of the sign
// (a blank for zero and above, "-" below), then the decimal digits.
// numberText(4000) is " 4000".
std::string numberText(long value);

} // namespace lesson
