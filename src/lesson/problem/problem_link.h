#pragma once

#include "lesson/problem/problem_format.h"

#include <optional>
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

// The shorter link: after `#z=`, the file deflated (raw DEFLATE, as a
// browser's CompressionStream writes it), as base64url without padding.
// The core only encodes and decodes it; the page's browser deflates and
// inflates, and the inflated file is read as any other, at most 64 KiB.
inline constexpr std::string_view kDeflatedFragment = "#z=";
inline constexpr const char *kBrokenLink =
    "リンクが途中で切れているか、こわれています。リンクをもう一度コピーしてください。";
std::string deflatedFragment(std::string_view deflated);
// The deflated bytes a `#z=` fragment carries, or the reason it carries none.
struct DeflatedLink {
    std::optional<std::string> deflated;
    std::string error;
};
DeflatedLink readDeflatedFragment(std::string_view fragment);

} // namespace lesson
