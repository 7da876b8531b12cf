#pragma once

#include "lesson/base/geometry.h"

namespace lesson::high_contrast {

// The look a shell offers where the system asks for more contrast. The
// designed green (#008000) gives white text 3.9:1, under the 4.5:1 that
// text of the captions' sizes needs; a darker green gives it 12:1. The
// frames' captions (#C00000 on #00C0C0 is 2.9:1) turn black on their faces.
inline constexpr Rgb kFormBack = Rgb::hex(0x004000);
inline constexpr Rgb kFrameCaption = Rgb::hex(0x000000);

} // namespace lesson::high_contrast
