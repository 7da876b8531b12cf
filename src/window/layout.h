#pragma once

#include <QLineF>
#include <QRect>
#include <QRgb>

#include <span>

namespace lesson {

// Things the window paints itself, behind all of its widgets.
enum class ItemKind { label, rectangle, oval, line };

struct PaintedItem {
    const char *name;
    ItemKind kind;
    QRect rect;          // label or shape, window pixels (outer size)
    QLineF line;         // line ends, window pixels
    const char *text;    // label text, UTF-8
    QRgb back;           // label back colour, shape fill
    QRgb fore;           // label text, shape border, line colour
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
    const char *name;      // also the widget's objectName
    ControlKind kind;
    const char *container; // nullptr: the window; else "Frame1", "Frame2", "gamen"
    QRect rect;            // in the container's pixels (panel pixels inside gamen)
    const char *text;      // caption, or the initial text of a box
    QRgb back;
    QRgb fore;
    bool systemColours;    // back/fore unused: the style's own colours
    double points;         // 0: the window's default font
    bool bold;
    bool rightAligned;
    int initialValue;      // check box 0/1; option button 1 when checked
    int index;             // option button index in the Option1 array, else -1
};

// Line items of the graph panel, in panel pixels.
struct PanelLineEntry {
    const char *name;
    QLineF line;
    QRgb colour;
    int width;
};

// The lesson window's fixed layout, 96 dpi pixels. Every table is in
// stacking order, back to front: later entries lie in front of earlier ones.
class LessonLayout {
public:
    static constexpr QSize kClientSize{1018, 662};
    static constexpr QRgb kFormBack = 0x008000;
    static constexpr QRgb kPanelBack = 0xFFFF00;
    static constexpr QRgb kPanelFore = 0x000000;
    static constexpr QRect kPanelRect{320, 88, 681, 505}; // gamen, border included
    static constexpr int kPanelBorder = 2;

    // Labels, shapes and lines of the window.
    static std::span<const PaintedItem> windowItems();
    // Every widget: the window's, then the frames' and the panel's children.
    static std::span<const ControlEntry> controls();
    // The panel's own line items (the grid template included).
    static std::span<const PanelLineEntry> panelLines();
    // The speed box's list.
    static std::span<const char *const> speedChoices();
    // Keyboard focus order, by control name.
    static std::span<const char *const> focusOrder();

    static constexpr const char *kGridTemplate = "Line9(0)";
};

} // namespace lesson
