/*
 * Carries a lesson's changes to the page by calling the page script, LL, with an element's handle
 * and the new values. The constructor resolves the scene's items to handles, so the page's handles
 * must be filled in before it runs; present then compares two scenes item by item and leaves each
 * differing item to show, which picks the calls by the item's role. Panel drawing goes straight to
 * the script instead, outside that comparison, with the pen width kept here.
 */
#include "page/web_lesson_view.h"

#include "lesson/window/layout.h"
#include "lesson/window/spoken_names.h"
#include "lesson/window/look.h"
#include "page/page_menu.h"
#include "page/page_text.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <span>

EM_JS(void, ll_set_top, (int h, float top), { LL.setTop(h, top); });
EM_JS(void, ll_set_visible, (int h, int visible), { LL.setVisible(h, visible); });
EM_JS(void, ll_set_ends, (int h, float x1, float y1, float x2, float y2), { LL.setEnds(h, x1, y1, x2, y2); });
EM_JS(void, ll_set_width, (int h, int width), { LL.setWidth(h, width); });
EM_JS(int, ll_copy_line, (int h), { return LL.copyLine(h); });
EM_JS(void, ll_set_value, (int h, const char *text, int length), { LL.setValue(h, UTF8ToString(text, length)); });
EM_JS(void, ll_set_back, (int h, int rgb), { LL.setBack(h, rgb); });
EM_JS(void, ll_move, (int h, int x, int y), { LL.move(h, x, y); });
EM_JS(void, ll_set_enabled, (int h, int enabled), { LL.setEnabled(h, enabled); });
EM_JS(void, ll_set_checked, (int h, int checked), { LL.setChecked(h, checked); });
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
EM_JS(void, ll_place_mark, (int h, float x1, float y1, float x2, float y2, int visible), {
    LL.placeMark(h, x1, y1, x2, y2, visible);
});
EM_JS(void, ll_place_text, (int h, const char *text, int length, float x, float y, float w, float hh, int visible), {
    LL.placeText(h, UTF8ToString(text, length), x, y, w, hh, visible);
});
EM_JS(void, ll_speak, (const char *sentence, int length), { LL.speak(UTF8ToString(sentence, length)); });
// The panel's text changes at every step of a run, and a screen reader reads
// it only when asked: the page takes it from the lesson's scene at its next
// frame (ll_panel_text).
EM_JS(void, ll_panel_text_changed, (), { LL.panelTextChanged(); });
EM_JS(void, ll_set_panel_text, (const char *text, int length), { LL.setPanelText(UTF8ToString(text, length)); });

// Exported under a C name so that the page script can call it. It reads the scene at the time of
// the call, so after several steps in one frame only the latest text crosses over; with no scene
// shown it does nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_panel_text()
{
    if (const lesson::Scene *scene = lesson::web::shownScene())
        ll_set_panel_text(scene->spoken.panel.data(), int(scene->spoken.panel.size()));
}
EM_JS(void, ll_place_item, (int h, float x, float y, int visible), { LL.placeItem(h, x, y, visible); });
EM_JS(void, ll_relabel, (int h, const char *text, int length, int x, int y, int w, int hh, int visible), {
    LL.relabel(h, UTF8ToString(text, length), x, y, w, hh, visible);
});
EM_JS(void, ll_recaption, (int h, const char *text, int length, int visible), {
    LL.recaption(h, UTF8ToString(text, length), visible);
});
EM_JS(void, ll_rename_control, (int h, const char *name, int length), { LL.setName(h, UTF8ToString(name, length)); });
EM_JS(void, ll_rename_panel_label, (int h, const char *text, int length, int w), {
    LL.renamePanelLabel(h, UTF8ToString(text, length), w);
});

namespace lesson::web {

namespace {

// Controls stand on whole pixels: a half-pixel place goes to the nearer one,
// a half upwards, as on the desktop.
int wholePixel(float at) { return int(std::floor(double(at) + 0.5)); }

// A painted label given another text: its place, and its size as the
// builder sizes it, to its text where the layout says so.
void relabel(int h, int item, const ItemShown &now)
{
    const std::string_view name = LessonLayout::name(item);
    const std::span<const PaintedItem> items = LessonLayout::windowItems();
    const auto entry = std::find_if(items.begin(), items.end(), [&](const PaintedItem &i) { return name == i.name; });
    if (entry == items.end())
        return;
    // A copy, so that fitting the size below leaves the layout's own table as it was. The width is
    // rounded up, 41.2 pixels to 42, so that the element is not narrower than its measured text.
    Rect rect = entry->rect;
    if (entry->sizedToText) {
        const int px = look::pixelSize(look::textPoints(entry->points));
        rect.w = int(std::ceil(PageText::width(now.text, px, false)));
        rect.h = PageText::lineHeight(px, entry->bold);
    }
    ll_relabel(h, now.text.data(), int(now.text.size()), wholePixel(now.at.x), wholePixel(now.at.y), rect.w, rect.h,
               now.visible);
}

} // namespace

WebLessonView::WebLessonView(const PageHandles &handles)
{
    const int gridTemplate = handles[LessonLayout::kGridTemplate];
    for (int i = 0; i < kSceneItemCount; ++i) {
        // The grid's copies of its template are made here, hidden, in their order.
        items_[std::size_t(i)] =
            rangeOf(i).role == ItemRole::gridLine ? ll_copy_line(gridTemplate) : handles[LessonLayout::name(i)];
    }
}

// before has to be the scene the page shows now: an item equal in both is skipped, so a stale
// before would leave its element out of date.
void WebLessonView::present(const Scene &now, const Scene &before)
{
    for (int i = 0; i < kSceneItemCount; ++i) {
        if (now.items[std::size_t(i)] != before.items[std::size_t(i)])
            show(i, now.items[std::size_t(i)], before.items[std::size_t(i)]);
    }
    if (now.spoken.panel != before.spoken.panel)
        ll_panel_text_changed();
    // Compares sentences, not the text itself, so a sentence that repeats the last one word for
    // word is still spoken once sentences has changed.
    if (now.spoken.sentences != before.spoken.sentences)
        ll_speak(now.spoken.sentence.data(), int(now.spoken.sentence.size()));
}

// Called for an item with at least one difference. Roles that test single fields send just what
// changed; the others send their values again whichever field differed.
void WebLessonView::show(int item, const ItemShown &now, const ItemShown &before)
{
    const int h = items_[std::size_t(item)];
    switch (rangeOf(item).role) {
    case ItemRole::figure:
        if (now.at.y != before.at.y)
            ll_set_top(h, now.at.y);
        if (now.visible != before.visible)
            ll_set_visible(h, now.visible);
        break;
    case ItemRole::line:
    case ItemRole::gridLine:
        if (now.at != before.at || now.to != before.to)
            ll_set_ends(h, now.at.x, now.at.y, now.to.x, now.to.y);
        if (now.visible != before.visible)
            ll_set_visible(h, now.visible);
        // ll_set_look carries the width as well, so ll_set_width is needed just when the colour
        // stayed the same. A line without a colour is sent as a default Rgb.
        if (now.colour != before.colour)
            ll_set_look(h, int(now.colour.value_or(Rgb{}).hex()), now.width);
        else if (now.width != before.width)
            ll_set_width(h, now.width);
        break;
    case ItemRole::textBox:
        if (now.text != before.text)
            ll_set_value(h, now.text.data(), int(now.text.size()));
        if (now.at != before.at)
            ll_move(h, wholePixel(now.at.x), wholePixel(now.at.y));
        if (now.colour != before.colour)
            ll_set_back(h, now.colour ? int(now.colour->hex()) : -1);
        break;
    case ItemRole::control: ll_set_enabled(h, now.enabled); break;
    case ItemRole::cue: ll_set_visible(h, now.visible); break;
    case ItemRole::headLabel:
        if (now.text != before.text || now.width != before.width)
            ll_rename_panel_label(h, now.text.data(), int(now.text.size()), now.width);
        ll_place_item(h, now.at.x, now.at.y, now.visible);
        break;
    case ItemRole::caption:
        // Captions numbered from firstButton on belong to buttons, and the difference is the
        // button's Scenario: firstButton + 2 gives 2, so Scenario(2). A negative difference means
        // a painted label, which relabel also sizes anew.
        if (const int button = indexInRole(item) - int(Caption::firstButton); button >= 0) {
            ll_recaption(h, now.text.data(), int(now.text.size()), now.visible);
            // The spoken name is built from the caption, so it has to follow each new text. The
            // local string lives long enough, as the script copies it during the call.
            const std::string name = spokenName(Scenario(button), now.text);
            ll_rename_control(h, name.data(), int(name.size()));
        } else
            relabel(h, item, now);
        break;
    case ItemRole::checkBox: ll_set_checked(h, now.checked); break;
    case ItemRole::meetingMark: ll_place_mark(h, now.at.x, now.at.y, now.to.x, now.to.y, now.visible); break;
    case ItemRole::meetingReadout:
    case ItemRole::headEquation:
        // at and to are opposite corners, while the script takes a width and a height: from (100,
        // 50) to (180, 70) is sent as 80 by 20.
        ll_place_text(h, now.text.data(), int(now.text.size()), now.at.x, now.at.y, now.to.x - now.at.x,
                      now.to.y - now.at.y, now.visible);
        break;
    }
}

void WebLessonView::clearPanel() { ll_clear_panel(); }

void WebLessonView::printOnPanel(PointF at, double points, std::string_view utf8, bool centred)
{
    const int px = look::pixelSize(points);
    // Measured at the same pixel size it is printed at, or the centring would drift. Text 60 wide
    // centred on x 200 starts at 170.
    const double left = centred ? at.x - PageText::width(utf8, px) / 2 : at.x;
    ll_print(float(left), at.y, px, utf8.data(), int(utf8.size()));
}

void WebLessonView::drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour)
{
    // The pen width goes with each line, so setPanelPenWidth affects the lines drawn after it and
    // not those already there.
    ll_panel_line(from.x, from.y, to.x, to.y, colour ? int(colour->hex()) : -1, penWidth_);
}

void WebLessonView::setPanelPenWidth(int width) { penWidth_ = width; }

void WebLessonView::beginPanelRepair(RectF area) { ll_begin_repair(area.x, area.y, area.w, area.h); }

void WebLessonView::endPanelRepair() { ll_end_repair(); }

void WebLessonView::closeWindow() { ll_close(); }

} // namespace lesson::web
