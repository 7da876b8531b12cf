#pragma once

#include "lesson/base/geometry.h"

namespace lesson::high_contrast {

// The look a shell offers where the system asks for more contrast. The
// manual frame's caption, #C00000 on #00C0C0, is 2.9:1, under the 3:1 that
// even its large bold text needs: the frames' captions turn black on their
// faces (9.3:1 there). The designed green gives white text 5.1:1; a darker
// green gives it 12:1, past the 7:1 that more contrast asks for.
inline constexpr Rgb kFormBack = Rgb::hex(0x004000);
inline constexpr Rgb kFrameCaption = Rgb::hex(0x000000);

} // namespace lesson::high_contrast
