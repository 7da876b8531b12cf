/*
 * Fills the page with the lesson window by walking the layout tables and calling the page script's
 * LL object, keeping the handles it gives back under the layout names. PageBuilder::build runs the
 * steps in turn over one PageHandles: painted items, controls, what lies on the panel, the speed
 * choices, the focus order and the notice. The order matters, because a control finds its
 * container, and the focus order its controls, by names stored earlier. Positions, sizes and
 * colours cross to the script as plain numbers, and texts as pointers that the EM_JS bodies turn
 * into strings.
 */
#include "page/page_builder.h"

#include "lesson/window/layout.h"
#include "lesson/window/look.h"
#include "lesson/window/spoken_names.h"
#include "page/page_text.h"
#include "lesson/scenario/line_equations.h"
#include "lesson/scenario/meeting_reveal.h"

#include <emscripten.h>

#include <cmath>

// The text may be null, for an item that shows none, and then goes over as an empty string. The
// flags dashed, bold, centred and visible arrive as 0 or 1.
EM_JS(int, ll_add_item, (const char *kind, int x, int y, int w, int h, float x1, float y1, float x2, float y2,
                         const char *text, int back, int fore, int penWidth, int dashed, int px,
                         int bold, int centred, int visible), {
    return LL.addItem(UTF8ToString(kind), x, y, w, h, x1, y1, x2, y2, text ? UTF8ToString(text) : "", back,
                      fore, penWidth, dashed, px, bold, centred, visible);
});
// container is the handle of the element that holds this one, or -1 for none, so the holder has to
// be added first.
EM_JS(int, ll_add_control, (const char *kind, const char *name, int container, int x, int y, int w, int h,
                            const char *text, int back, int mutedBack, int fore, int system, int px, int bold,
                            int right, int value), {
    return LL.addControl(UTF8ToString(kind), UTF8ToString(name), container, x, y, w, h, UTF8ToString(text),
                         back, mutedBack, fore, system, px, bold, right, value);
});
EM_JS(int, ll_add_panel_label, (int x, int y, int w, int h, const char *text, int back, int fore, int px), {
    return LL.addPanelLabel(x, y, w, h, UTF8ToString(text), back, fore, px);
});
EM_JS(int, ll_add_panel_line, (float x1, float y1, float x2, float y2, int colour, int width), {
    return LL.addPanelLine(x1, y1, x2, y2, colour, width);
});
EM_JS(int, ll_add_notice, (const char *name, int x, int y, int w, int h, const char *text, int back, int fore,
                          int border, int px, int bold, int textTop), {
    return LL.addNotice(UTF8ToString(name), x, y, w, h, UTF8ToString(text), back, fore, border, px, bold, textTop);
});
EM_JS(int, ll_add_meeting_mark, (float radius, int width, int colour), {
    return LL.addMeetingMark(radius, width, colour);
});
EM_JS(int, ll_add_panel_text, (const char *name, int px, int back, int fore, int border, int borderColour,
                               float padX, float padY, float lineHeight), {
    return LL.addPanelText(UTF8ToString(name), px, back, fore, border, borderColour, padX, padY, lineHeight);
});
EM_JS(void, ll_place_caption, (int handle, int baseline, int height, int px, int bold), {
    LL.placeCaption(handle, baseline, height, px, bold);
});
// Gives back no handle, so a choice cannot be looked up in PageHandles afterwards.
EM_JS(void, ll_add_speed_choice, (const char *text), { LL.addSpeedChoice(UTF8ToString(text)); });
EM_JS(void, ll_set_focus_order, (int handle, int position), { LL.setFocusOrder(handle, position); });
// kind is a CommandKind as an int, the same number page_constants writes into LESSON.commands, so
// both sides must be built from one enum.
EM_JS(void, ll_on_click, (int handle, int kind, int arg), { LL.onClick(handle, kind, arg); });
EM_JS(void, ll_on_type, (int handle, int kind), { LL.onType(handle, kind); });
EM_JS(void, ll_set_title, (const char *text), { LL.setTitle(UTF8ToString(text)); });
EM_JS(void, ll_set_name, (int handle, const char *name), { LL.setName(handle, UTF8ToString(name)); });

namespace lesson::web {

namespace {

int rgb(Rgb colour) { return int(colour.hex()); }

// The controls that show one line centred in their box.
bool hasOneLine(ControlKind kind)
{
    // A kind left out of this list gets no ll_place_caption call, so its baseline is not set from
    // here.
    return kind == ControlKind::standardButton || kind == ControlKind::colouredButton ||
           kind == ControlKind::textBox || kind == ControlKind::comboBox;
}

} // namespace

int PageHandles::operator[](std::string_view name) const
{
    // Searches without making a std::string, which the map's std::less<> allows. An unknown name
    // gives -1 and adds no entry, unlike the map's own operator[].
    const auto found = byName.find(name);
    return found == byName.end() ? -1 : found->second;
}

PageHandles PageBuilder::build()
{
    ll_set_title(LessonLayout::kCaption);
    PageHandles handles;
    buildItems(handles);
    buildControls(handles);
    buildPanelLines(handles);
    for (const HeadLabelEntry &entry : LessonLayout::headLabels()) {
        const Rect r = entry.rect;
        handles.byName[entry.name] = ll_add_panel_label(r.x, r.y, r.w, r.h, entry.text, rgb(entry.back),
                                                        rgb(entry.fore), look::pixelSize(entry.points));
    }
    buildMeetingItems(handles);
    for (const char *choice : LessonLayout::speedChoices())
        ll_add_speed_choice(choice);
    // Runs once the controls have their handles. The notice's button is made after this, so a
    // focus order that named it would pass over it.
    buildFocusOrder(handles);
    buildNotice(handles, LessonLayout::runLimitNotice()); // last: in front of everything
    return handles;
}

void PageBuilder::buildItems(PageHandles &handles)
{
    // Back to front, as the table lists them.
    for (const PaintedItem &item : LessonLayout::windowItems()) {
        // A copy, because the table's row is const and a label sized to its text replaces w and h.
        // A measured width of 41.2 becomes 42, so the box is never narrower than the measured
        // text; x and y stay as listed.
        Rect rect = item.rect;
        // Points pass through textPoints before pixelSize here, as for the controls and the
        // notice; the panel's head labels and meeting texts go to pixelSize directly.
        const int px = look::pixelSize(look::textPoints(item.points));
        if (item.kind == ItemKind::label && item.sizedToText) {
            // The label takes its text's size in its font; its top left stays.
            // The face has no bold of its own, and the desktop's emboldened
            // glyphs keep their advances: the width is the regular one's,
            // whatever an engine that widens emboldened glyphs measures.
            rect.w = int(std::ceil(PageText::width(item.text, px, false)));
            // Unlike the width, the height is asked for with the item's own weight.
            rect.h = PageText::lineHeight(px, item.bold);
        }
        handles.byName[item.name] = ll_add_item(
            LessonLayout::kindName(item.kind), rect.x, rect.y, rect.w, rect.h, item.line.from.x,
            item.line.from.y, item.line.to.x, item.line.to.y, item.text, rgb(item.back), rgb(item.fore),
            item.penWidth, item.dashed, px, item.bold, item.centred, item.visible);
    }
}

// A container must stand in the table before the controls it holds: its handle is looked up as
// each row is reached, and a name not yet stored gives -1, the same as having no container.
void PageBuilder::buildControls(PageHandles &handles)
{
    // Back to front: a later control lies in front of an earlier one. Each
    // control queues the command its row names.
    for (const ControlEntry &entry : LessonLayout::controls())
        buildControl(handles, entry, entry.container ? handles[entry.container] : -1);
}

// Serves both the control table and the notice's button, so the caller passes the container's
// handle and entry.container is not read here.
void PageBuilder::buildControl(PageHandles &handles, const ControlEntry &entry, int container)
{
    const int handle = ll_add_control(
        LessonLayout::kindName(entry.kind), entry.name, container, entry.rect.x, entry.rect.y,
        entry.rect.w, entry.rect.h, entry.text, rgb(entry.back), rgb(look::mutedFace(entry.back)),
        rgb(entry.fore), entry.systemColours, look::pixelSize(look::textPoints(entry.points)), entry.bold,
        entry.rightAligned, entry.initialValue);
    handles.byName[entry.name] = handle;
    // A control for which spokenName gives null has no name set.
    if (const char *name = spokenName(entry.name))
        ll_set_name(handle, name);
    if (hasOneLine(entry.kind)) {
        // Each engine sets a line in a box by its own rounding of the
        // face's metrics; the page puts the baseline where the desktop does.
        const int px = look::pixelSize(look::textPoints(entry.points));
        // Takes the size and weight that ll_add_control was given above, so the ascent and descent
        // belong to the text as it is shown.
        const PageText::Line line = PageText::faceLine(px, entry.bold);
        ll_place_caption(handle, look::centredBaseline(entry.rect.h, line.ascent, line.descent), entry.rect.h,
                         px, entry.bold);
    }
    // main passes this handle to ll_shown. It stays -1 if no row is a panel, and with several the
    // last one counts.
    if (entry.kind == ControlKind::panel)
        handles.panel = handle;
    // A combo box is registered for typing and never for clicks, even when its command is none,
    // and its command's arg is not sent. Other kinds are registered for clicks, and only when they
    // have a command.
    if (entry.kind == ControlKind::comboBox)
        ll_on_type(handle, int(entry.command.kind));
    else if (entry.command.kind != CommandKind::none)
        ll_on_click(handle, int(entry.command.kind), entry.command.arg);
}

void PageBuilder::buildNotice(PageHandles &handles, const NoticeEntry &entry)
{
    const Rect r = entry.rect;
    const int handle = ll_add_notice(entry.name, r.x, r.y, r.w, r.h, entry.text, rgb(entry.back), rgb(entry.fore),
                                     entry.borderWidth, look::pixelSize(look::textPoints(entry.points)), entry.bold,
                                     entry.textTop);
    handles.byName[entry.name] = handle;
    // The notice has to exist by now, since its handle is the button's container.
    buildControl(handles, entry.button, handle);
}

void PageBuilder::buildPanelLines(PageHandles &handles)
{
    for (const PanelLineEntry &entry : LessonLayout::panelLines()) {
        handles.byName[entry.name] = ll_add_panel_line(entry.line.from.x, entry.line.from.y, entry.line.to.x,
                                                       entry.line.to.y, rgb(entry.colour), entry.width);
    }
}

void PageBuilder::buildMeetingItems(PageHandles &handles)
{
    // The rings in front of the lines' names; the readouts and 式 as text
    // of the document, behind the value boxes.
    for (int i = 0; i < kSceneItemCount; ++i) {
        // Scene items are walked by index, and the role of the range an index falls in decides
        // what is made; items of other roles are left to the other builders or to none.
        const char *name = LessonLayout::name(i);
        switch (rangeOf(i).role) {
        case ItemRole::meetingMark:
            handles.byName[name] =
                ll_add_meeting_mark(MeetingLook::kMarkRadius, MeetingLook::kMarkWidth, rgb(MeetingLook::kMark));
            break;
        case ItemRole::meetingReadout:
            handles.byName[name] = ll_add_panel_text(
                name, look::pixelSize(MeetingLook::kReadoutPoints), rgb(MeetingLook::kReadoutBack),
                rgb(MeetingLook::kReadoutFore), MeetingLook::kReadoutBorderWidth, rgb(MeetingLook::kReadoutBorder),
                MeetingLook::kReadoutPadding, MeetingLook::kReadoutPadding, MeetingLook::kReadoutLineHeight);
            break;
        // The two zeros are the border's width and colour, so an equation has no border, and its
        // padding is at the sides only.
        case ItemRole::headEquation:
            handles.byName[name] =
                ll_add_panel_text(name, look::pixelSize(EquationLook::kPoints), rgb(EquationLook::kBack),
                                  rgb(EquationLook::kFore), 0, 0, EquationLook::kPadding, 0, EquationLook::kHeight);
            break;
        default: break;
        }
    }
}

void PageBuilder::buildFocusOrder(const PageHandles &handles)
{
    // Counts only the names that have a handle, so the positions have no gaps: handles 7, -1 and 9
    // give 7 position 1 and 9 position 2.
    int position = 1;
    for (const char *name : LessonLayout::focusOrder()) {
        // Handle 0 is a real element; only the -1 of an unknown name is passed over.
        if (const int handle = handles[name]; handle >= 0)
            ll_set_focus_order(handle, position++);
    }
}

} // namespace lesson::web
