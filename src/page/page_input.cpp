// The page's input entries: a key as it arrives, a finger on the panel, a
// new size of the browser's window, the key sheet laid on it, and the
// milliseconds a typed speed asks for. The script calls them beside a
// suspended wait, so they only read the core's tables and queue commands,
// never dispatch them.

#include "page/page_input.h"

#include "lesson/memo/finger_taps.h"
#include "lesson/scenario/speed_text.h"
#include "lesson/window/key_sheet_look.h"
#include "lesson/window/screen_fit.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

EM_JS(void, ll_post, (int kind, int arg), { LL.post(kind, arg); });
// The key press the script is handling: its name and its flags, in order.
EM_JS(void, ll_key_press, (char *name, int size, int *flags), {
    const k = LL.keyPress;
    stringToUTF8(k.key, name, size);
    [k.ctrl, k.alt, k.meta, k.shift, k.repeat, k.typing, k.selection, k.covered, k.fullScreen, k.listOpen,
     k.editorOpen, k.menuOpen]
        .forEach((on, i) => { HEAP32[(flags >> 2) + i] = on ? 1 : 0; });
});
EM_JS(void, ll_present, (const char *action), { LL.present(UTF8ToString(action)); });
// The window's size, not the root element's: the page shows no scroll bars,
// so they are the same, and reading it makes the browser lay nothing out.
EM_JS(void, ll_viewport, (double *size), {
    HEAPF64[size >> 3] = window.innerWidth;
    HEAPF64[(size >> 3) + 1] = window.innerHeight;
    HEAPF64[(size >> 3) + 2] = window.devicePixelRatio || 1;
});
EM_JS(void, ll_start_key_sheet, (), { LL.startKeySheet(); });
EM_JS(void, ll_add_key_sheet_run, (double x, double y, double w, double h, const char *text, int colour, int bold,
                                   int px), {
    LL.addKeySheetRun(x, y, w, h, UTF8ToString(text), colour, bold, px);
});
// The speed box's text as the script last read it.
EM_JS(char *, ll_typed, (), {
    const text = LL.typed;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, ll_apply_fit, (double scale, double left, double top), { LL.applyFit(scale, left, top); });

namespace lesson::web {

TeacherKey teacherKey(std::string_view key, bool ctrl, bool alt, bool meta, bool shift)
{
    // Command on an iPad's keyboard is Ctrl elsewhere; Shift with Z redoes.
    const bool command = (ctrl || meta) && !alt;
    const bool z = key == "z" || key == "Z";
    if (command && (key == "c" || key == "C"))
        return TeacherKey::copy;
    if (command && z && !shift)
        return TeacherKey::undo;
    if (command && (key == "y" || key == "Y" || (z && shift)))
        return TeacherKey::redo;
    if (command && !shift && (key == "s" || key == "S"))
        return TeacherKey::save;
    if (command && !shift && (key == "o" || key == "O"))
        return TeacherKey::open;
    if (ctrl || alt || meta)
        return TeacherKey::other;
    static constexpr std::pair<std::string_view, TeacherKey> keys[] = {
        {"PageDown", TeacherKey::pageDown}, {"ArrowRight", TeacherKey::right},
        {"PageUp", TeacherKey::pageUp}, {"ArrowLeft", TeacherKey::left},
        {"p", TeacherKey::p}, {"P", TeacherKey::p}, {"Pause", TeacherKey::pause},
        {"f", TeacherKey::f}, {"F", TeacherKey::f}, {"F1", TeacherKey::f1},
        {"F5", TeacherKey::f5}, {"F11", TeacherKey::f11}, {"Escape", TeacherKey::escape},
        {".", TeacherKey::fullStop}, {"b", TeacherKey::b}, {"B", TeacherKey::b},
        {"h", TeacherKey::h}, {"H", TeacherKey::h}, {"l", TeacherKey::l}, {"L", TeacherKey::l}, {"m", TeacherKey::m}, {"M", TeacherKey::m},
        {"Delete", TeacherKey::del}, {"e", TeacherKey::e}, {"E", TeacherKey::e},
        {"t", TeacherKey::t}, {"T", TeacherKey::t}, {"s", TeacherKey::s}, {"S", TeacherKey::s},
    };
    for (const auto &[name, teacher] : keys) {
        if (name == key)
            return teacher;
    }
    return TeacherKey::other;
}

namespace {

const char *presenterName(PresenterAction action)
{
    for (const PresenterActionName &entry : presenterActionNames()) {
        if (entry.action == action)
            return entry.name;
    }
    return "none";
}

} // namespace

void perform(const KeyAction &action)
{
    switch (action.use) {
    case KeyAction::Use::usual:
    case KeyAction::Use::nothing: break;
    case KeyAction::Use::lesson: ll_post(int(action.command.kind), action.command.arg); break;
    case KeyAction::Use::presenter: ll_present(presenterName(action.presenter)); break;
    }
}

} // namespace lesson::web

// The key press in LL.keyPress: 1 when the lesson uses the key up, 0 when
// it is the focused control's. A command for the lesson is queued; a
// presenter's action runs in the script at once, inside the key's own
// event, as browsers ask of full screen and the clipboard. (It takes no
// arguments: a call with a string would go through the runtime's ccall,
// which beside a suspended wait takes the wait's promise for its own.)
extern "C" EMSCRIPTEN_KEEPALIVE int ll_key()
{
    using namespace lesson;
    char name[32] = {};
    int flags[12] = {};
    ll_key_press(name, int(sizeof name), flags);
    const auto [ctrl, alt, meta, shift, repeat, typing, selection, covered, fullScreen, listOpen, editorOpen,
                menuOpen] = flags;
    KeyPress press;
    press.key = web::teacherKey(name, ctrl, alt, meta, shift);
    press.repeat = repeat;
    press.typing = typing;
    press.selection = selection;
    press.covered = covered;
    press.fullScreen = fullScreen;
    press.listOpen = listOpen;
    press.editorOpen = editorOpen;
    press.menuOpen = menuOpen;
    const KeyAction action = keyAction(press);
    if (action.use == KeyAction::Use::usual)
        return 0;
    web::perform(action);
    return 1;
}

namespace {

lesson::FingerTaps fingerTaps;

} // namespace

// A finger on the panel, for the core's rule of taps: `kind` 0 down, 1
// moved, 2 lifted, at the screen's pixels and the page's clock. What a tap
// asks of the lesson is queued here. For a finger coming down it returns 0
// when the finger may draw, 1 when it draws nothing, and 2 when it draws
// nothing and the stroke in progress is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_finger(int kind, int id, double x, double y, double ms)
{
    using lesson::FingerTaps;
    const lesson::PointF at{float(x), float(y)};
    switch (kind) {
    case 0:
        switch (fingerTaps.fingerDown(id, at, ms)) {
        case FingerTaps::Down::draws: return 0;
        case FingerTaps::Down::inTap:
        case FingerTaps::Down::notTap: return 1;
        case FingerTaps::Down::tapDropsStroke: ll_post(int(lesson::CommandKind::penCancelled), 0); return 2;
        }
        return 1;
    case 1: fingerTaps.fingerMoved(id, at); return 0;
    default:
        if (const auto command = fingerTaps.fingerUp(id, ms))
            ll_post(int(*command), 0);
        return 0;
    }
}

// The browser's window has a new size or device scale: the page fits it,
// one uniform scale, centred on the form's green.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_fit()
{
    double size[3] = {};
    ll_viewport(size);
    const lesson::ScreenFit fit =
        lesson::onDevicePixels(lesson::fitToScreen(size[0], size[1]), size[2]);
    ll_apply_fit(fit.scale, fit.left, fit.top);
}

// The milliseconds of an automatic wait that the speed box's text asks for.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_typed_milliseconds()
{
    char *text = ll_typed();
    const int ms = lesson::speedMilliseconds(text);
    std::free(text);
    return ms;
}

// The key sheet on the browser's window as it is now, run by run as the
// desktop sets it on the screen it covers.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_lay_key_sheet()
{
    double size[3] = {};
    ll_viewport(size);
    ll_start_key_sheet();
    for (const lesson::KeySheetRun &run : lesson::keySheetRuns(size[0], size[1]))
        ll_add_key_sheet_run(run.rect.x, run.rect.y, run.rect.w, run.rect.h, run.text, int(run.colour.hex()),
                             run.bold, run.pixelSize);
}
