/*
 * Measures text for the C++ side by asking the page script, LL, for widths, line heights and a
 * face's ascent and descent at a pixel size.
 */
#include "page/page_text.h"

#include <emscripten.h>

#include <string>

EM_JS(double, ll_text_width, (const char *text, int length, int px, int bold), {
    return LL.textWidth(UTF8ToString(text, length), px, bold);
});
EM_JS(int, ll_line_height, (int px, int bold), { return LL.lineHeight(px, bold); });
EM_JS(void, ll_face_line, (int px, int bold, double *line), {
    const m = LL.faceLine(px, bold);
    HEAPF64[line >> 3] = m.ascent;
    HEAPF64[(line >> 3) + 1] = m.descent;
});

namespace lesson::web {

double PageText::width(std::string_view utf8, int px, bool bold)
{
    return ll_text_width(utf8.data(), int(utf8.size()), px, bold);
}

int PageText::lineHeight(int px, bool bold) { return ll_line_height(px, bold); }

PageText::Line PageText::faceLine(int px, bool bold)
{
    double line[2] = {};
    // JavaScript cannot return two doubles at once, so the script writes both into this array,
    // ascent first.
    ll_face_line(px, bold, line);
    return {line[0], line[1]};
}

} // namespace lesson::web
