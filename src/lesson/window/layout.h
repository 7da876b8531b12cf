#pragma once

#include "lesson/base/command.h"
#include "lesson/base/geometry.h"
#include "lesson/base/scene.h"

#include <span>

namespace lesson {

// Things the window paints itself, behind all of its controls.
enum class ItemKind { label, rectangle, oval, line };

struct PaintedItem {
    const char *name;
    ItemKind kind;
    Rect rect;           // label or shape, window pixels (outer size)
    LineEnds line;       // line ends, window pixels
    const char *text;    // label text, UTF-8
    Rgb back;            // label back colour, shape fill
    Rgb fore;            // label text, shape border, line colour
    int penWidth;        // shape border or line width; 0: no border
    bool dashed;         // lines only
    double points;       // label font size; 0: the window's default font
    bool bold;
    bool centred;        // label text centred instead of left-aligned
    bool sizedToText;    // label takes the size of its text in its font
    bool visible;
};

enum class ControlKind {
    standardButton, // the platform's own colours
    colouredButton, // shows its back colour, black text
    checkBox,
    optionButton,
    textBox,
    comboBox,
    frame,
    panel,
};

struct ControlEntry {
    const char *name;      // also the control's object name
    ControlKind kind;
    const char *container; // nullptr: the window; else "Frame1", "Frame2", "gamen"
    Rect rect;             // in the container's pixels (panel pixels inside gamen)
    const char *text;      // caption, or the initial text of a box
    Rgb back;
    Rgb fore;
    bool systemColours;    // back/fore unused: the platform's own colours
    double points;         // 0: the window's default font
    bool bold;
    bool rightAligned;
    int initialValue;      // check box 0/1; option button 1 when checked
    int index;             // option button index in the Option1 array, else -1
    Command command;       // what a click asks of the lesson; the speed box's, what typing does
};

// Line items of the graph panel, in panel pixels.
struct PanelLineEntry {
    const char *name;
    LineEnds line;
    Rgb colour;
    int width;
};

// A line's name at its head, in front of the panel's drawing (panel
// pixels): black bold on its mover's tag colour, hidden until shown.
struct HeadLabelEntry {
    const char *name;
    Figure mover;
    const char *text;
    Rect rect;
    Rgb back;
    Rgb fore;
    double points;
};

// The lesson window's fixed layout, 96 dpi pixels, for every shell. Every
// table is in stacking order, back to front: later entries lie in front of
// earlier ones.
class LessonLayout {
public:
    static constexpr const char *kCaption = "３.１次関数 (by Tavrel)";
    static constexpr int kClientWidth = 1018;
    static constexpr int kClientHeight = 662;
    static constexpr Rgb kFormBack = Rgb::hex(0x008000);
    static constexpr Rgb kPanelBack = Rgb::hex(0xFFFF00);
    static constexpr Rgb kPanelFore = Rgb::hex(0x000000);
    static constexpr Rect kPanelRect{320, 88, 681, 505}; // gamen, border included
    static constexpr int kPanelBorder = 2;

    // Labels, shapes and lines of the window.
    static std::span<const PaintedItem> windowItems();
    // Every control: the window's, then the frames' and the panel's children.
    static std::span<const ControlEntry> controls();
    // The panel's own line items (the grid template included).
    static std::span<const PanelLineEntry> panelLines();
    // The lines' names, in front of the panel's lines.
    static std::span<const HeadLabelEntry> headLabels();
    // The speed box's list.
    static std::span<const char *const> speedChoices();
    // Keyboard focus order, by control name.
    static std::span<const char *const> focusOrder();

    static constexpr const char *kGridTemplate = "Line9(0)";
    static constexpr const char *kPanel = "gamen";
    static constexpr const char *kSpeedBox = "Combo1";

    // The names of the items and controls behind the logic's enumerations.
    static const char *name(Figure figure);
    static const char *name(Line line);
    static const char *name(TextBox box);
    static const char *name(Check check);
    static const char *name(Control control);
    static const char *name(Cue cue);
    static const char *gridLineName(int index); // "Line9(1)" to "Line9(14)"
    // The name of the item or control that shows a scene's item.
    static const char *name(int item);
    // The scene as the window is laid out, before the lesson has shown
    // anything: what a shell shows before its first present().
    static Scene laidOutScene();
    // Each kind's name, for a shell that speaks of kinds in words.
    static const char *kindName(ItemKind kind);
    static const char *kindName(ControlKind kind);
    // A guide pair's map line lies on the window; the rest are the panel's.
    static bool onMap(Line line);
    // The label, or else the control, that Control names.
    static bool isLabel(Control control);

    static const ControlEntry *findControl(std::string_view name);
    // The first control that sends `kind`.
    static const ControlEntry *findControl(CommandKind kind);
};

} // namespace lesson
