#include "page/page_editor.h"

#include "lesson/base/command.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_form.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <cstdlib>
#include <string>

// The editor as the script shows it, as one JSON text; `rebuild` when its
// fields or rows changed, else only their messages, the graph and the buttons.
EM_JS(void, ll_editor_show, (const char *json, int rebuild), { LL.editorShow(UTF8ToString(json), rebuild); });
// The field the script last heard typed in, by its place in the form's
// list of fields, and its text.
EM_JS(int, ll_editor_typed_field, (), { return LL.editorTyped.field; });
EM_JS(char *, ll_editor_typed_text, (), {
    const text = LL.editorTyped.text;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, ll_editor_post, (int kind), { LL.post(kind, 0); });

namespace lesson::web {
namespace {

using Json = nlohmann::json;
using Look = ProblemFormLook;

std::optional<ProblemForm> form;
std::optional<Problem> edited;

std::string css(Rgb colour)
{
    static const char digits[] = "0123456789abcdef";
    std::string out = "#";
    for (const int shift : {20, 16, 12, 8, 4, 0})
        out += digits[(colour.hex() >> shift) & 0xF];
    return out;
}

Json fieldJson(const FieldId &id, std::size_t index)
{
    const FormFieldEntry &entry = formField(id.field);
    Json out = {{"index", index}, {"key", entry.key}, {"label", entry.label}, {"unit", entry.unit},
                {"width", entry.width}, {"mover", id.mover}, {"leg", id.leg},
                {"spoken", form->spokenName(id)}, {"value", form->text(id)},
                {"fault", form->fault(id)}, {"used", form->inUse(id)}};
    static const char *const kInputs[] = {"line", "lines", "number", "choice"};
    out["input"] = kInputs[int(entry.input)];
    Json choices = Json::array();
    for (const FormChoice &choice : entry.choices)
        choices.push_back({choice.value, choice.text});
    out["choices"] = choices;
    return out;
}

void show(bool rebuild)
{
    Json state;
    Json fields = Json::array();
    const std::vector<FieldId> ids = form->fields();
    for (std::size_t i = 0; i < ids.size(); ++i)
        fields.push_back(fieldJson(ids[i], i));
    state["fields"] = fields;
    Json movers = Json::array();
    for (int m = 0; m < form->moverCount(); ++m)
        movers.push_back({{"caption", std::to_string(m + 1) + "番目の動くもの（" + moverFigureText(m) + "）"},
                          {"legs", form->legCount(m)}, {"canAddLeg", form->canAddLeg(m)},
                          {"canRemoveLeg", form->canRemoveLeg(m)}});
    state["movers"] = movers;
    state["canAddMover"] = form->canAddMover();
    state["canRemoveMover"] = form->canRemoveMover();
    state["canStart"] = form->faultCount() == 0;
    state["summary"] = form->faultSummary();
    Json buttons = Json::object();
    for (const FormButtonEntry &button : formButtons())
        buttons[button.key] = {{"index", int(button.button)}, {"text", button.text}};
    state["buttons"] = buttons;
    state["look"] = {{"title", Look::kTitle}, {"graphCaption", Look::kGraphCaption}, {"width", Look::kWidth},
                     {"height", Look::kHeight}, {"back", css(Look::kBack)}, {"text", css(Look::kText)},
                     {"fault", css(Look::kFault)}, {"points", Look::kPoints}};
    const FormGraph graph = form->graph();
    Json lines = Json::array();
    for (const FormGraphLine &line : graph.lines) {
        Json points = Json::array();
        for (const PointF &point : line.points)
            points.push_back({point.x, point.y});
        lines.push_back({{"mover", line.mover}, {"colour", css(line.colour)}, {"points", points}});
    }
    Json labels = Json::array();
    for (const FormGraphLabel &label : graph.labels)
        labels.push_back({{"text", label.text}, {"x", label.at.x}, {"y", label.at.y}, {"right", label.rightAligned}});
    const RectF plot = Look::kGraphPlot;
    state["graph"] = {{"width", Look::kGraphWidth}, {"height", Look::kGraphHeight}, {"back", css(Look::kGraphBack)},
                      {"axes", css(Look::kGraphAxes)}, {"plot", {plot.x, plot.y, plot.w, plot.h}},
                      {"lineWidth", Look::kGraphLineWidth}, {"lines", lines}, {"labels", labels}};
    // Typed text may hold what is not UTF-8 (a lone surrogate): replaced, never thrown.
    const std::string json = state.dump(-1, ' ', false, Json::error_handler_t::replace);
    ll_editor_show(json.c_str(), rebuild ? 1 : 0);
}

void queueProblem(Problem problem)
{
    edited = std::move(problem);
    ll_editor_post(int(CommandKind::takeProblem));
}

} // namespace

std::optional<Problem> takeEditedProblem()
{
    std::optional<Problem> out = std::move(edited);
    edited.reset();
    return out;
}

} // namespace lesson::web

using lesson::web::form;

// E, or the key's entry in a menu: the editor filled with the window's problem.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_editor_open()
{
    form.emplace(lesson::web::windowProblem());
    lesson::web::show(true);
}

// A field typed in (LL.editorTyped): the form takes its text as typed.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_editor_type()
{
    if (!form)
        return;
    const int index = ll_editor_typed_field();
    const std::vector<lesson::FieldId> ids = form->fields();
    if (index < 0 || std::size_t(index) >= ids.size())
        return;
    const lesson::FieldId id = ids[std::size_t(index)];
    char *text = ll_editor_typed_text();
    form->type(id, text);
    std::free(text);
    // A leg's kind shows other inputs: its row is laid out again.
    lesson::web::show(lesson::formField(id.field).input == lesson::InputKind::choice);
}

// One of the editor's buttons (FormButton), for mover `mover` and leg
// `leg` where it is a row's. It returns 1 when the editor is to close.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_editor_press(int button, int mover, int leg)
{
    using lesson::FormButton;
    if (!form)
        return 1;
    const bool moverKnown = mover >= 0 && mover < form->moverCount();
    switch (FormButton(button)) {
    case FormButton::addLeg:
        if (moverKnown)
            form->addLeg(mover, leg);
        break;
    case FormButton::removeLeg:
        if (moverKnown)
            form->removeLeg(mover, leg);
        break;
    case FormButton::addMover: form->addMover(); break;
    case FormButton::removeMover: form->removeMover(mover); break;
    case FormButton::start:
        if (std::optional<lesson::Problem> problem = form->problem()) {
            lesson::web::queueProblem(std::move(*problem));
            return 1;
        }
        return 0;
    case FormButton::restore: lesson::web::queueProblem(lesson::designedProblem()); return 1;
    case FormButton::close: return 1;
    case FormButton::share: return 0; // the sharing sheet is yet to come
    }
    lesson::web::show(true);
    return 0;
}
