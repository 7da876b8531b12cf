#include "page/web_lesson_view.h"

#include "lesson/window/layout.h"
#include "lesson/window/look.h"
#include "page/page_text.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

EM_JS(void, ll_set_top, (int h, float top), { LL.setTop(h, top); });
EM_JS(void, ll_set_visible, (int h, int visible), { LL.setVisible(h, visible); });
EM_JS(void, ll_set_ends, (int h, float x1, float y1, float x2, float y2), { LL.setEnds(h, x1, y1, x2, y2); });
EM_JS(void, ll_set_width, (int h, int width), { LL.setWidth(h, width); });
EM_JS(int, ll_copy_line, (int h), { return LL.copyLine(h); });
EM_JS(void, ll_set_value, (int h, const char *text, int length), { LL.setValue(h, UTF8ToString(text, length)); });
EM_JS(void, ll_set_back, (int h, int rgb), { LL.setBack(h, rgb); });
EM_JS(void, ll_move, (int h, int x, int y), { LL.move(h, x, y); });
EM_JS(void, ll_set_enabled, (int h, int enabled), { LL.setEnabled(h, enabled); });
EM_JS(int, ll_is_checked, (int h), { return LL.isChecked(h); });
EM_JS(void, ll_set_checked, (int h, int checked), { LL.setChecked(h, checked); });
EM_JS(char *, ll_value, (int h), {
    const text = LL.value(h);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, ll_clear_panel, (), { LL.clearPanel(); });
EM_JS(void, ll_print, (float x, float y, int px, const char *text, int length), {
    LL.print(x, y, px, UTF8ToString(text, length));
});
EM_JS(void, ll_panel_line, (float x1, float y1, float x2, float y2, int colour, int width), {
    LL.panelLine(x1, y1, x2, y2, colour, width);
});
EM_JS(void, ll_begin_repair, (double x, double y, double w, double h), { LL.beginRepair(x, y, w, h); });
EM_JS(void, ll_end_repair, (), { LL.endRepair(); });
EM_JS(void, ll_close, (), { LL.close(); });
EM_JS(void, ll_set_look, (int h, int rgb, int width), { LL.setLook(h, rgb, width); });
EM_JS(void, ll_place_item, (int h, float x, float y, int visible), { LL.placeItem(h, x, y, visible); });

namespace lesson::web {

namespace {

// Controls stand on whole pixels: a half-pixel place goes to the nearer one,
// a half upwards, as on the desktop.
int wholePixel(float at) { return int(std::floor(double(at) + 0.5)); }

} // namespace

WebLessonView::WebLessonView(const PageHandles &handles)
{
    for (int i = 0; i < kFigureCount; ++i)
        figures_[std::size_t(i)] = handles[LessonLayout::name(Figure(i))];
    for (int i = 0; i < kLineCount; ++i)
        lines_[std::size_t(i)] = handles[LessonLayout::name(Line(i))];
    grid_.fill(-1);
    grid_[0] = handles[LessonLayout::kGridTemplate];
    for (int i = 0; i < kTextBoxCount; ++i) {
        const char *name = LessonLayout::name(TextBox(i));
        const ControlEntry *entry = LessonLayout::findControl(name);
        boxes_[std::size_t(i)] = {handles[name], entry->rect.x, entry->rect.y};
    }
    for (int i = 0; i < kCheckCount; ++i)
        checks_[std::size_t(i)] = handles[LessonLayout::name(Check(i))];
    for (int i = 0; i < kControlCount; ++i)
        switches_[std::size_t(i)] = handles[LessonLayout::name(Control(i))];
    speedBox_ = handles[LessonLayout::kSpeedBox];
    for (int i = 0; i < kCueCount; ++i)
        cues_[std::size_t(i)] = handles[LessonLayout::name(Cue(i))];
    for (const HeadLabelEntry &entry : LessonLayout::headLabels())
        headLabels_[std::size_t(entry.mover)] = handles[entry.name];
}

void WebLessonView::setFigureTop(Figure figure, float top) { ll_set_top(figures_[std::size_t(figure)], top); }

void WebLessonView::setFigureVisible(Figure figure, bool visible)
{
    ll_set_visible(figures_[std::size_t(figure)], visible);
}

void WebLessonView::setLineEnds(Line line, PointF from, PointF to)
{
    ll_set_ends(lines_[std::size_t(line)], from.x, from.y, to.x, to.y);
}

void WebLessonView::setLineVisible(Line line, bool visible) { ll_set_visible(lines_[std::size_t(line)], visible); }

int WebLessonView::gridLine(int index) const
{
    return index >= 0 && index <= kGridLineCount ? grid_[std::size_t(index)] : -1;
}

void WebLessonView::addGridLine(int index)
{
    if (index > 0 && index <= kGridLineCount && grid_[std::size_t(index)] < 0)
        grid_[std::size_t(index)] = ll_copy_line(grid_[0]);
}

void WebLessonView::setGridLineEnds(int index, PointF from, PointF to)
{
    if (const int h = gridLine(index); h >= 0)
        ll_set_ends(h, from.x, from.y, to.x, to.y);
}

void WebLessonView::setGridLineWidth(int index, int width)
{
    if (const int h = gridLine(index); h >= 0)
        ll_set_width(h, width);
}

void WebLessonView::setGridLineVisible(int index, bool visible)
{
    if (const int h = gridLine(index); h >= 0)
        ll_set_visible(h, visible);
}

void WebLessonView::setText(TextBox box, std::string_view utf8)
{
    ll_set_value(boxes_[std::size_t(box)].handle, utf8.data(), int(utf8.size()));
}

void WebLessonView::moveBox(BoxPlace &box) { ll_move(box.handle, box.left, box.top); }

void WebLessonView::setTextTop(TextBox box, float top)
{
    BoxPlace &place = boxes_[std::size_t(box)];
    place.top = wholePixel(top);
    moveBox(place);
}

void WebLessonView::setTextLeft(TextBox box, float left)
{
    BoxPlace &place = boxes_[std::size_t(box)];
    place.left = wholePixel(left);
    moveBox(place);
}

void WebLessonView::setTextBack(TextBox box, std::optional<Rgb> back)
{
    ll_set_back(boxes_[std::size_t(box)].handle, back ? int(back->hex()) : -1);
}

void WebLessonView::setLineLook(Line line, Rgb colour, int width)
{
    ll_set_look(lines_[std::size_t(line)], int(colour.hex()), width);
}

void WebLessonView::setCueVisible(Cue cue, bool visible) { ll_set_visible(cues_[std::size_t(cue)], visible); }

void WebLessonView::setHeadLabel(Figure mover, PointF topLeft, bool visible)
{
    ll_place_item(headLabels_[std::size_t(mover)], topLeft.x, topLeft.y, visible);
}

void WebLessonView::setEnabled(Control control, bool enabled)
{
    ll_set_enabled(switches_[std::size_t(control)], enabled);
}

bool WebLessonView::isChecked(Check check) const { return ll_is_checked(checks_[std::size_t(check)]) != 0; }

void WebLessonView::setChecked(Check check, bool checked) { ll_set_checked(checks_[std::size_t(check)], checked); }

std::string WebLessonView::speedText() const
{
    char *text = ll_value(speedBox_);
    std::string copy(text);
    std::free(text);
    return copy;
}

void WebLessonView::clearPanel() { ll_clear_panel(); }

void WebLessonView::printOnPanel(PointF at, double points, std::string_view utf8, bool centred)
{
    const int px = look::pixelSize(points);
    const double left = centred ? at.x - PageText::width(utf8, px) / 2 : at.x;
    ll_print(float(left), at.y, px, utf8.data(), int(utf8.size()));
}

void WebLessonView::drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour)
{
    ll_panel_line(from.x, from.y, to.x, to.y, colour ? int(colour->hex()) : -1, penWidth_);
}

void WebLessonView::setPanelPenWidth(int width) { penWidth_ = width; }

void WebLessonView::beginPanelRepair(RectF area) { ll_begin_repair(area.x, area.y, area.w, area.h); }

void WebLessonView::endPanelRepair() { ll_end_repair(); }

void WebLessonView::closeWindow() { ll_close(); }

} // namespace lesson::web
