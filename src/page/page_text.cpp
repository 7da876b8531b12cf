#include "page/page_text.h"

#include <emscripten.h>

#include <string>

EM_JS(double, ll_text_width, (const char *text, int length, int px, int bold), {
    return LL.textWidth(UTF8ToString(text, length), px, bold);
});
EM_JS(int, ll_line_height, (int px, int bold), { return LL.lineHeight(px, bold); });

namespace lesson::web {

double PageText::width(std::string_view utf8, int px, bool bold)
{
    return ll_text_width(utf8.data(), int(utf8.size()), px, bold);
}

int PageText::lineHeight(int px, bool bold) { return ll_line_height(px, bold); }

} // namespace lesson::web
