#pragma once

#include "lesson/problem/problem_format.h"

#include <string>
#include <string_view>

namespace lesson {

// A problem shared by a link: the site's address with `#problem=` and the
// file in UTF-8 as base64url without padding. It travels in the fragment,
// so it never reaches the server and opens with no network.
inline constexpr std::string_view kProblemFragment = "#problem=";

std::string problemFragment(std::string_view file);

// The problem a fragment carries, read as strictly as a file. A fragment
// that carries none is refused with the reason.
ProblemRead readProblemFragment(std::string_view fragment);

} // namespace lesson
