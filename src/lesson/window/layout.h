#pragma once

#include "lesson/base/command.h"
#include "lesson/base/geometry.h"
#include "lesson/base/scene.h"
#include "lesson/scenario/overlays.h"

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

// A notice in front of the whole window, hidden until its cue shows it: a
// bordered box with its text centred at the top, and one button that acts.
struct NoticeEntry {
    const char *name;   // also the cue's name
    Rect rect;          // window pixels
    const char *text;   // UTF-8
    Rgb back;
    Rgb fore;           // text and border
    int borderWidth;
    double points;
    bool bold;
    int textTop;        // the text line's top, in the notice's pixels
    ControlEntry button; // in the notice's pixels
};

// The lesson window's fixed layout, 96 dpi pixels, for every shell. Every
// table is in stacking order, back to front: later entries lie in front of
// earlier ones.
//
// Which object plays which role (name() gives those of the view's enums):
//   Shape1(0) (1) (2)            Figure: Ｂさん, Ａさん, the bus on the map
//   Line3 Line4 Line5 (0) (1)    Line: Ｂさん's, Ａさん's, the bus's position
//                                guide, on the map (0) and in the panel (1)
//   Line6, penPreview            Line: the time guide, a straight pen line
//   Line9(0), Line9(1)-(17)      the grid's template, the grid
//   Text1 Text2 Text3 Text4      TextBox: the minute, the time value, the
//                                distance, the second mover's distance
//   sen sim iti atai2 jikan atai Check: trace, figures, position guides,
//                                their values, time guide, its value
//   tugihe                       Control::next, 「次」
//   Option1(0)-(3), (4)-(7)      Control: the thin pens, the bold pens
//                                (red, green, blue, eraser)
//   Label4(1) Label4(2)          Control: the 細字 and 太字 rows' labels
//   traceHiddenCue               Cue: 「グラフを隠しています」
//   a1 a2 b1 b2 ab1 ab2          Scenario: Ａさん, Ｂさん, Ａさん・Ｂさん,
//   bus1 bus2 abus1 abus2        バス, Ａさん・バス; 1 automatic, 2 manual
//   headLabel(0) (1) (2)         the lines' names 「Ｂ」 「Ａ」 「バス」
//   syoki end Command5 Combo1    「初期画面」, 「終了」, 「メモ」, 表示速度
//   gamen                        the graph panel
//   Label1 Label8 Label12        Caption: the minute box's caption, the
//                                road's top and bottom ends' names
//   Label4(0) Label16 Label17    Caption: the name tags' rows, Ｂさん's,
//   Label5 Label14 Label15       Ａさん's and the bus's (Label21 shown only
//   Label13 Label18 Label21      for a third mover of three characters);
//                                the scenario buttons' captions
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
    // The map guides, index 0 of each pair, start this far right of their
    // figure's left (the walkers' middle, the bus's right edge) and end at
    // this x under the panel, where the panel's own guide carries them on.
    static constexpr float kMapGuideFromFigureLeft = 25;
    static constexpr float kMapGuideEndX = 408;

    // Labels, shapes and lines of the window.
    static std::span<const PaintedItem> windowItems();
    // Every control: the window's, then the frames' and the panel's children.
    static std::span<const ControlEntry> controls();
    // The panel's own line items (the grid template included).
    static std::span<const PanelLineEntry> panelLines();
    // The lines' names, in front of the panel's lines.
    static std::span<const HeadLabelEntry> headLabels();
    // Each mover's map guide, from its figure's place in windowItems().
    static MapGuideSpans mapGuideSpans();
    // The speed box's list.
    static std::span<const char *const> speedChoices();
    // Keyboard focus order, by control name.
    static std::span<const char *const> focusOrder();
    // The notice that no more runs can nest, over the graph, in front of all.
    static const NoticeEntry &runLimitNotice();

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
    static const char *name(Caption caption);
    static const char *gridLineName(int index); // "Line9(1)" to "Line9(17)"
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
