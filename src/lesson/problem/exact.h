#pragma once

// The number library includes <iostream> for its stream operators, which
// need only <istream> and <ostream>: <iostream>'s static initialiser builds
// every facet of the stream library's locale as the program starts, which
// is a third of a megabyte the window would hold for nothing.
#include <istream>
#include <ostream>
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#include <boost/multiprecision/cpp_int.hpp>
#undef _GLIBCXX_IOSTREAM
#else
#include <boost/multiprecision/cpp_int.hpp>
#endif

#include <string>

namespace lesson {

// Exact numbers for times and places. A problem's speeds and places are
// decimals and its times come from dividing one by another, so a meeting at
// 100/3 minutes stays 100/3. The numerators and denominators are unbounded:
// twenty legs of awkward speeds multiply denominators past any fixed width.
using Exact = boost::multiprecision::cpp_rational;
using ExactInteger = boost::multiprecision::cpp_int;

// "-12", "4000": the integer's decimal digits. The number's own str()
// goes through the stream library's locale, which the page would then carry
// whole: write an exact number's digits with this instead.
std::string integerText(ExactInteger value);
// "1333 1/3", "2500", "-12 1/2": a whole part, then what is left as a
// proper fraction.
std::string mixedText(const Exact &value);
// "100/3", "80", "-1/2": the fraction in lowest terms.
std::string fractionText(const Exact &value);
// "33分20秒", "15分18.75秒", "0分8 4/7秒": whole minutes and the seconds
// left, as a decimal where they end, else as a mixed fraction.
std::string minutesSecondsText(const Exact &minutes);

} // namespace lesson
