#pragma once

#include "lesson/base/geometry.h"
#include "lesson/problem/problem.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lesson {

// The problem editor's fields: the problem's, then each mover's, then each
// of its legs'.
enum class FormField {
    title, text, roadMetres, topEnd, bottomEnd, minutes, clock,
    name, startMinute, startMetres,
    legKind, legUnit, legSpeed, legTo, legStay,
};

// One field of the form: which, and whose (a mover's, a leg's) by index.
struct FieldId {
    FormField field = FormField::title;
    int mover = -1;
    int leg = -1;
    friend bool operator==(const FieldId &, const FieldId &) = default;
};

// How a shell shows a field.
enum class InputKind { line, lines, number, choice };

struct FormChoice {
    const char *value; // the field's text when chosen
    const char *text;  // what the teacher reads
};

// The editor's table: each field's label, its input and its width, the
// unit after it. The limits and the messages are the problem file's.
struct FormFieldEntry {
    FormField field;
    const char *key;    // the field's name for a shell: an element's id, a widget's object name
    const char *label;  // shown before the input
    InputKind input;
    int width;          // the input's width, pixels
    const char *unit;   // shown after the input, or ""
    std::span<const FormChoice> choices; // for a choice
};

// The editor's buttons, in the order the shells lay them out.
enum class FormButton { addLeg, removeLeg, addMover, removeMover, start, restore, close, share };

struct FormButtonEntry {
    FormButton button;
    const char *key;
    const char *text;
};

// The editor's look and its texts, for both shells.
struct ProblemFormLook {
    static constexpr const char *kTitle = "問題をつくる";
    static constexpr const char *kGraphCaption = "グラフ（打ったとおり）";
    // Over the lesson window, which it covers but for a margin.
    static constexpr int kWidth = 980;
    static constexpr int kHeight = 630;
    static constexpr Rgb kBack = Rgb::hex(0xF0F0F0);
    static constexpr Rgb kText = Rgb::hex(0x000000);
    static constexpr Rgb kFault = Rgb::hex(0xC00000);
    static constexpr double kPoints = 11;
    // The small graph: its size, its back and its frame, and where the
    // axes stand in it.
    static constexpr int kGraphWidth = 320;
    static constexpr int kGraphHeight = 220;
    static constexpr Rgb kGraphBack = Rgb::hex(0x004000);
    static constexpr Rgb kGraphAxes = Rgb::hex(0xC0C0C0);
    static constexpr RectF kGraphPlot{60, 14, 246, 180};
    static constexpr int kGraphLineWidth = 2;
};

std::span<const FormFieldEntry> formFields();
const FormFieldEntry &formField(FormField field);
std::span<const FormButtonEntry> formButtons();
const FormButtonEntry &formButton(FormButton button);
// The figure each mover plays, by its place: 「水色の丸」...
const char *moverFigureText(int mover);
Rgb moverColour(int mover);

// A line of the small graph, in its pixels.
struct FormGraphLine {
    int mover;
    Rgb colour;
    std::vector<PointF> points;
};
// A text at an axis's end, in the small graph's pixels: `at` is its
// anchor, the text's right end (rightAligned) or its left.
struct FormGraphLabel {
    std::string text;
    PointF at;
    bool rightAligned;
};
struct FormGraph {
    std::vector<FormGraphLine> lines;
    std::vector<FormGraphLabel> labels;
};

// The problem as the teacher types it in the editor. Every field keeps its
// text as typed, wrong or not; each is checked as it stands, against the
// fields before it (a place against the road, a leg's place against where
// the mover then is), by the problem file's limits and in its words.
class ProblemForm {
public:
    explicit ProblemForm(const Problem &problem);

    // The form filled from `problem`, as it would be written.
    void fill(const Problem &problem);

    // Every field now in the form, in order.
    std::vector<FieldId> fields() const;
    bool exists(const FieldId &id) const;
    const std::string &text(const FieldId &id) const;
    // A choice takes one of its values only; anything else is left as was.
    // A text longer than a whole problem file is cut there.
    void type(const FieldId &id, std::string text);
    // Whether the field counts: a leg's speed, unit and place for a move,
    // its minutes for a stay. A field not in use keeps its text.
    bool inUse(const FieldId &id) const;
    // What is wrong with the field, empty when nothing is.
    std::string fault(const FieldId &id) const;
    // How the field is named to a screen reader: 「Ａさんの2番目の区間の速さ」.
    std::string spokenName(const FieldId &id) const;

    int moverCount() const { return int(movers_.size()); }
    int legCount(int mover) const { return int(movers_.at(std::size_t(mover)).legs.size()); }

    bool canAddLeg(int mover) const;
    bool canRemoveLeg(int mover) const;
    bool canAddMover() const;
    bool canRemoveMover() const;
    // A new move after leg `after` (-1: first), its texts empty.
    void addLeg(int mover, int after);
    void removeLeg(int mover, int leg);
    // A new mover at the end, standing at the bottom end at minute 0.
    void addMover();
    void removeMover(int mover);

    int faultCount() const;
    // The problem the form says, once no field is wrong.
    std::optional<Problem> problem() const;
    // 「直すところが 2 か所あります。」, or empty.
    std::string faultSummary() const;

    // The lines as typed: each mover's trip as far as its fields are right,
    // drawn once the road and the time axis are.
    FormGraph graph() const;

private:
    struct LegTexts {
        std::string kind = "move", unit = "m", speed, to, stay;
    };
    struct MoverTexts {
        std::string name, startMinute, startMetres;
        std::vector<LegTexts> legs;
    };
    std::string &slot(const FieldId &id);
    const std::string &slotOf(const FieldId &id) const;
    std::optional<Exact> road() const;
    std::optional<int> axisMinutes() const;
    std::optional<Exact> number(const std::string &text) const;
    // The mover's trip as far as its fields are right.
    std::optional<Mover> moverSoFar(int mover, bool whole) const;
    // Where the mover is when leg `leg` begins, when the fields before say.
    std::optional<Exact> placeBefore(int mover, int leg) const;

    std::string title_, text_, roadMetres_, topEnd_, bottomEnd_, minutes_, clock_;
    std::vector<MoverTexts> movers_;
};

} // namespace lesson
