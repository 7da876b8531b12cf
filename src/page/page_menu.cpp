// The action menu in the page: the core's rule of the long press on the
// title, the menu laid on the window as the core lays it, what a press on
// it hits, and the chosen entry done as its key would do it. The script
// calls these beside a suspended wait, so they only read the core and
// queue commands, never dispatch them.

#include "page/page_input.h"
#include "page/page_menu.h"

#include "lesson/window/action_menu.h"

#include <emscripten.h>

#include <vector>

EM_JS(void, ll_start_menu, (double x, double y, double w, double h), { LL.startMenu(x, y, w, h); });
EM_JS(void, ll_add_menu_fill, (double x, double y, double w, double h, int colour), {
    LL.addMenuFill(x, y, w, h, colour);
});
EM_JS(void, ll_add_menu_run, (double x, double y, double w, double h, const char *text, int colour, int bold, int px), {
    LL.addMenuRun(x, y, w, h, UTF8ToString(text), colour, bold, px);
});

namespace {

lesson::MenuHold hold;
// The menu as it was last laid: what a press on it hits, and what it does.
std::vector<lesson::ActionMenuEntry> entries;
lesson::ActionMenuLook look;

} // namespace

// The pointer on the window, for the core's long press on the title: `kind`
// 0 pressed, 1 moved, 2 let go, at window pixels. A press on the title
// returns its number, which the script hands to ll_menu_held once the
// hold's time has passed; else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_menu_hold(int kind, double x, double y)
{
    const lesson::PointF at{float(x), float(y)};
    switch (kind) {
    case 0: return hold.pressed(at);
    case 1: hold.moved(at); return 0;
    default: hold.released(); return 0;
    }
}

// 1 when press `press` is still held where it began: the menu opens.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_menu_held(int press) { return hold.held(press) ? 1 : 0; }

// The menu laid on the window at this moment, fill by fill and text by text.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_lay_action_menu(int fullScreen)
{
    const lesson::Scene *scene = lesson::web::shownScene();
    if (!scene)
        return;
    entries = lesson::ActionMenu::entries(*scene, {fullScreen != 0});
    look = lesson::ActionMenu::look(entries);
    ll_start_menu(look.box.x, look.box.y, look.box.w, look.box.h);
    for (const lesson::MenuFill &fill : look.fills)
        ll_add_menu_fill(fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h, int(fill.colour.hex()));
    for (const lesson::KeySheetRun &run : look.runs)
        ll_add_menu_run(run.rect.x, run.rect.y, run.rect.w, run.rect.h, run.text, int(run.colour.hex()), run.bold,
                        run.pixelSize);
}

// What a press at a window pixel is on: an entry's index, -1 beside the
// menu (it closes), -2 on it but on no entry that acts.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_menu_entry_at(double x, double y)
{
    return lesson::ActionMenu::entryAt(look, entries, {float(x), float(y)});
}

// The entry chosen: what its key does, done now.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_menu_choose(int index)
{
    if (index < 0 || std::size_t(index) >= entries.size() || !entries[std::size_t(index)].enabled)
        return;
    lesson::web::perform(entries[std::size_t(index)].action);
}
