#pragma once

#include <string_view>

namespace lesson::web {

// Text measured in the page's embedded face, as the desktop measures it.
class PageText {
public:
    static double width(std::string_view utf8, int px, bool bold = false);
    // The line's height: the face's ascent and descent at that size.
    static int lineHeight(int px, bool bold = false);
    // The face's own ascent and descent at that size, unrounded.
    struct Line {
        double ascent = 0;
        double descent = 0;
    };
    static Line faceLine(int px, bool bold = false);
};

} // namespace lesson::web
