/*
 * Holds the window's layout as constexpr tables (painted items, controls, panel lines, the movers'
 * name labels, the run-limit notice) and answers lookups on them. The logic's roles are tied to
 * the rows by name alone: an objectName overload turns an enum value into a name, and a search by
 * name finds the row. Static assertions follow those ties while compiling, so a role without its
 * row or a scenario without its button stops the build. laidOutScene sends each scene item along
 * the same path, from number to role to name to row, to make the starting scene. The tables are
 * constant, so no call depends on an earlier one.
 */
#include "lesson/window/layout.h"

#include "lesson/base/enumerators.h"
#include "lesson/scenario/overlays.h"

#include <algorithm>
#include <array>
#include <string>

namespace lesson {

namespace {

using K = ItemKind;
using C = ControlKind;

// The border is taken off on both sides, so what is left of the panel must be exactly the graph's
// area. Changing the rectangle, the border or the graph's size alone stops the build here.
static_assert(LessonLayout::kPanelRect.w - 2 * LessonLayout::kPanelBorder == graph::kPanelWidth &&
              LessonLayout::kPanelRect.h - 2 * LessonLayout::kPanelBorder == graph::kPanelHeight);

constexpr Rgb kWhite = Rgb::hex(0xFFFFFF);
constexpr Rgb kBlack = Rgb::hex(0x000000);
// Labels and check boxes take the form's own colour as their back, so their boxes do not stand out
// from the window.
constexpr Rgb kGreen = LessonLayout::kFormBack;

// A white label on the form's green.
constexpr PaintedItem greenLabel(const char *name, Rect rect, const char *text,
                                 double points, bool sizedToText)
{
    return {.name = name, .kind = K::label, .rect = rect, .line = {}, .text = text,
            .back = kGreen, .fore = kWhite, .penWidth = 0, .dashed = false,
            .points = points, .bold = false, .centred = false,
            .sizedToText = sizedToText, .visible = true};
}

// One letter of a mover's name tag under the map: bold, black, centred.
constexpr PaintedItem nameTag(const char *name, Rect rect, const char *text, Rgb back,
                              bool sizedToText)
{
    // A mover's name is stacked from separate one-letter labels, so size, weight and centring are
    // fixed here to keep the letters alike; the caller varies only the box, the letter, the back
    // and whether it is sized to its text.
    return {.name = name, .kind = K::label, .rect = rect, .line = {}, .text = text,
            .back = back, .fore = kBlack, .penWidth = 0, .dashed = false,
            .points = 20.25, .bold = true, .centred = true,
            .sizedToText = sizedToText, .visible = true};
}

constexpr PaintedItem hidden(PaintedItem item)
{
    // The item came in by value, so only the copy that goes into the table is hidden.
    item.visible = false;
    return item;
}

constexpr PaintedItem shape(const char *name, ItemKind kind, Rect rect, Rgb border,
                            int borderWidth, Rgb fill)
{
    // The border's colour travels in `fore` and the fill in `back`. The text is null, not empty,
    // and laidOut tests for that before it copies a text.
    return {.name = name, .kind = kind, .rect = rect, .line = {}, .text = nullptr,
            .back = fill, .fore = border, .penWidth = borderWidth, .dashed = false,
            .points = 0, .bold = false, .centred = false, .sizedToText = false,
            .visible = true};
}

constexpr PaintedItem line(const char *name, LineEnds ends, Rgb colour, int width,
                           bool dashed)
{
    // A line has its place in `line` and leaves `rect` empty, so whoever reads a row must look at
    // its kind before using either.
    return {.name = name, .kind = K::line, .rect = {}, .line = ends, .text = nullptr,
            .back = {}, .fore = colour, .penWidth = width, .dashed = dashed,
            .points = 0, .bold = false, .centred = false, .sizedToText = false,
            .visible = true};
}

// Back to front: the road surface and the station lie furthest back, the pen
// row labels in front; the road's end lines and the guides lie in front of the
// figures, so a figure at either end passes under the red line.
constexpr std::array kWindowItems = {
    shape("Shape4", K::rectangle, {120, 592, 185, 33}, Rgb::hex(0x804000), 1, Rgb::hex(0xFFC080)),
    shape("Shape6", K::rectangle, {184, 568, 65, 25}, Rgb::hex(0xC04000), 1, Rgb::hex(0xFFC080)),
    shape("Shape2", K::rectangle, {120, 128, 185, 399}, {}, 0, Rgb::hex(0xE0E0E0)),
    shape("Shape1(2)", K::rectangle, {264, 504, 25, 50}, Rgb::hex(0x804040), 1, Rgb::hex(0xFF8000)),
    shape("Shape1(0)", K::oval, {192, 104, 50, 50}, Rgb::hex(0x404000), 1, Rgb::hex(0xFFFF00)),
    shape("Shape1(1)", K::oval, {128, 104, 50, 50}, Rgb::hex(0x000040), 1, Rgb::hex(0x00FFFF)),
    greenLabel("Label1", {336, 56, 322, 27}, "Ａさんが出発してからの時間", 20.25, true),
    greenLabel("Label2", {744, 56, 27, 27}, "分", 20.25, true),
    greenLabel("Label3", {928, 608, 64, 16}, "表示速度", 12, true),
    nameTag("Label4(0)", {200, 560, 33, 35}, "Ｂ", Rgb::hex(0xFFFF00), true),
    nameTag("Label5", {136, 560, 33, 27}, "Ａ", Rgb::hex(0x00FFFF), false),
    line("Line2", {{184, 128}, {184, 528}}, kBlack, 1, true),
    PaintedItem{.name = "Label6", .kind = K::label, .rect = {8, 8, 180, 27}, .line = {},
     .text = "１次関数の利用", .back = Rgb::hex(0x0000FF), .fore = kWhite, .penWidth = 0,
     .dashed = false, .points = 20.25, .bold = false, .centred = false,
     .sizedToText = true, .visible = true},
    greenLabel("Label7", {512, 608, 51, 19}, "位　置", 14.25, true),
    line("Line4(0)", {{139, 648}, {166, 648}}, Rgb::hex(0x0000FF), 3, false),
    line("Line3(0)", {{203, 648}, {231, 648}}, Rgb::hex(0x808000), 3, false),
    greenLabel("Label9", {656, 608, 57, 25}, "時　間", 15.75, false),
    greenLabel("Label10", {693, 632, 19, 19}, "値", 14.25, true),
    greenLabel("Label11", {352, 608, 74, 19}, "グ　ラ　フ", 14.25, true),
    line("Line7", {{248, 128}, {248, 528}}, kBlack, 1, true),
    shape("Shape5", K::oval, {152, 48, 129, 41}, Rgb::hex(0x00C000), 10, Rgb::hex(0xC0FFC0)),
    line("Line8", {{304, 128}, {120, 128}}, Rgb::hex(0xFF0000), 5, false),
    nameTag("Label13", {256, 560, 33, 43}, "バ", Rgb::hex(0xFF8000), false),
    nameTag("Label14", {136, 584, 33, 27}, "さ", Rgb::hex(0x00FFFF), false),
    nameTag("Label15", {136, 608, 33, 27}, "ん", Rgb::hex(0x00FFFF), false),
    nameTag("Label16", {200, 584, 33, 27}, "さ", Rgb::hex(0xFFFF00), true),
    nameTag("Label17", {200, 608, 33, 27}, "ん", Rgb::hex(0xFFFF00), false),
    nameTag("Label18", {256, 600, 33, 35}, "ス", Rgb::hex(0xFF8000), false),
    // The third row of the bus's tag, for a third mover whose name has three
    // characters: shown only then.
    hidden(nameTag("Label21", {256, 608, 33, 27}, "", Rgb::hex(0xFF8000), false)),
    line("Line1", {{304, 528}, {120, 528}}, Rgb::hex(0xFF0000), 5, false),
    shape("Shape3", K::oval, {176, 64, 41, 17}, kWhite, 3, Rgb::hex(0x00FFFF)),
    line("Line5(0)", {{259, 648}, {286, 648}}, Rgb::hex(0x800000), 3, false),
    PaintedItem{.name = "Label8", .kind = K::label, .rect = {224, 56, 40, 19}, .line = {},
     .text = "公園", .back = Rgb::hex(0xC0FFC0), .fore = kBlack, .penWidth = 0, .dashed = false,
     .points = 14.25, .bold = true, .centred = false, .sizedToText = true,
     .visible = true},
    PaintedItem{.name = "Label12", .kind = K::label, .rect = {176, 600, 20, 19}, .line = {},
     .text = "駅", .back = Rgb::hex(0xFFC080), .fore = Rgb::hex(0x804000), .penWidth = 0, .dashed = false,
     .points = 14.25, .bold = true, .centred = false, .sizedToText = true,
     .visible = true},
    greenLabel("Label19", {544, 632, 19, 19}, "値", 14.25, true),
    greenLabel("Label20", {352, 635, 89, 17}, "シミュレーション", 0, false),
    greenLabel("Label4(2)", {648, 11, 24, 12}, "太字", 0, true),
    greenLabel("Label4(1)", {648, 27, 24, 12}, "細字", 0, true),
    // The trace hidden to predict it: said on the green above the graph, in
    // the face of "次", as the pause shows on the minute box.
    PaintedItem{.name = "traceHiddenCue", .kind = K::label, .rect = {784, 54, 200, 25}, .line = {},
     .text = "グラフを隠しています", .back = Rgb::hex(0xFFC080), .fore = kBlack, .penWidth = 0,
     .dashed = false, .points = 14.25, .bold = true, .centred = false, .sizedToText = true,
     .visible = false},
};

constexpr ControlEntry button(const char *name, const char *container, Rect rect,
                             const char *text, Rgb back, double points, bool bold, Command command)
{
    // A rectangle counts from the corner of its container, or of the window when there is none. b1
    // and b2 both say {8, 72}, but with Frame1 at y 96 and Frame2 at y 360 they stand at y 168 and
    // y 432 in the window.
    return {.name = name, .kind = C::colouredButton, .container = container,
            .rect = rect, .text = text, .back = back, .fore = kBlack,
            .systemColours = false, .points = points, .bold = bold,
            .rightAligned = false, .initialValue = 0, .index = -1, .command = command};
}

constexpr ControlEntry systemButton(const char *name, Rect rect, const char *text,
                                   double points, Command command)
{
    // `systemColours` stands in for the two colours, which are left at their defaults and carry no
    // meaning in such a row.
    return {.name = name, .kind = C::standardButton, .container = nullptr,
            .rect = rect, .text = text, .back = {}, .fore = {}, .systemColours = true,
            .points = points, .bold = false, .rightAligned = false,
            .initialValue = 0, .index = -1, .command = command};
}

constexpr ControlEntry checkBox(const char *name, Rect rect, int checked, Command command = {})
{
    // The box has no text of its own: its words are a separate green label to its left, as Label11
    // at x 352 is for sen at x 440. Moving one means moving the other.
    return {.name = name, .kind = C::checkBox, .container = nullptr, .rect = rect,
            .text = "", .back = kGreen, .fore = kWhite, .systemColours = false,
            .points = 0, .bold = false, .rightAligned = false,
            .initialValue = checked, .index = -1, .command = command};
}

constexpr ControlEntry penButton(const char *name, int index, Rect rect, const char *text)
{
    // The index serves three times: as the button's number, as the pen its command chooses, and to
    // select the first pen at the start. Option1(5) gets index 5, the command choosePen with 5,
    // and an initial value of 0; only index 0 starts selected.
    return {.name = name, .kind = C::optionButton, .container = nullptr, .rect = rect,
            .text = text, .back = kGreen, .fore = kWhite, .systemColours = false,
            .points = 0, .bold = false, .rightAligned = false,
            .initialValue = index == 0 ? 1 : 0, .index = index, .command = Command::of(CommandKind::choosePen, index)};
}

constexpr ControlEntry textBox(const char *name, const char *container, Rect rect,
                              const char *text, double points)
{
    // Text boxes are the only rows aligned to the right, and like the frames they carry a default
    // command.
    return {.name = name, .kind = C::textBox, .container = container, .rect = rect,
            .text = text, .back = kWhite, .fore = kBlack, .systemColours = false,
            .points = points, .bold = false, .rightAligned = true,
            .initialValue = 0, .index = -1, .command = {}};
}

constexpr ControlEntry frame(const char *name, Rect rect, const char *caption,
                            Rgb back, Rgb captionColour)
{
    // The caption goes into `text` and its colour into `fore`. Children refer to their frame by
    // this name, so renaming a frame means changing the container of each of its buttons too.
    return {.name = name, .kind = C::frame, .container = nullptr, .rect = rect,
            .text = caption, .back = back, .fore = captionColour,
            .systemColours = false, .points = 15.75, .bold = true,
            .rightAligned = false, .initialValue = 0, .index = -1, .command = {}};
}

// One face for the automatic runs and one for the manual ones, so that the buttons lying directly
// on the window (a1, ab1, a2, ab2) match those inside the frames.
constexpr Rgb kAutomatic = Rgb::hex(0xFFFF80);
constexpr Rgb kManual = Rgb::hex(0x00FFFF);
constexpr Rgb kResetFace = Rgb::hex(0x80FF80);

// Back to front. The frames lie furthest back, so the scenario buttons that
// belong to the window (a1, ab1, a2, ab2, tugihe) show in front of them; a
// frame's children follow their frame, the panel's children the panel.
constexpr std::array kControls = {
    frame("Frame2", {8, 360, 97, 289}, "手動", Rgb::hex(0x00C0C0), Rgb::hex(0xC00000)),
    button("b2", "Frame2", {8, 72, 65, 33}, "Ｂさん", kManual, 12, true, Command::scenario(Scenario::bsanManual)),
    button("bus2", "Frame2", {8, 112, 65, 33}, "バ　ス", kManual, 12, true, Command::scenario(Scenario::busManual)),
    button("abus2", "Frame2", {8, 200, 81, 41}, "Ａさん・バス", kManual, 0, false, Command::scenario(Scenario::asanBusManual)),
    frame("Frame1", {8, 96, 97, 249}, "自動", Rgb::hex(0xC0C000), Rgb::hex(0x0000C0)),
    button("b1", "Frame1", {8, 72, 65, 33}, "Ｂさん", kAutomatic, 12, true, Command::scenario(Scenario::bsanAutomatic)),
    button("bus1", "Frame1", {8, 112, 65, 33}, "バ　ス", kAutomatic, 12, true, Command::scenario(Scenario::busAutomatic)),
    button("abus1", "Frame1", {8, 200, 81, 41}, "Ａさん・バス", kAutomatic, 9.75, false, Command::scenario(Scenario::asanBusAutomatic)),
    ControlEntry{.name = "gamen", .kind = C::panel, .container = nullptr, .rect = LessonLayout::kPanelRect,
     .text = "", .back = LessonLayout::kPanelBack, .fore = LessonLayout::kPanelFore,
     .systemColours = false, .points = 0, .bold = false, .rightAligned = false,
     .initialValue = 0, .index = -1, .command = {}},
    textBox("Text2", "gamen", {160, 512, 41, 28}, "80", 20.25),
    textBox("Text4", "gamen", {280, 512, 65, 28}, "4000", 18),
    textBox("Text3", "gamen", {208, 512, 65, 28}, "4000", 18),
    systemButton("end", {928, 8, 73, 33}, "終了", 12, Command::of(CommandKind::quit)),
    button("a1", nullptr, {16, 128, 65, 33}, "Ａさん", kAutomatic, 12, true, Command::scenario(Scenario::asanAutomatic)),
    textBox("Text1", nullptr, {664, 48, 73, 33}, "0", 18),
    ControlEntry{.name = "Combo1", .kind = C::comboBox, .container = nullptr, .rect = {944, 632, 49, 21},
     .text = "100", .back = {}, .fore = {}, .systemColours = true, .points = 9.75,
     .bold = false, .rightAligned = false, .initialValue = 0, .index = -1,
     .command = Command::of(CommandKind::setSpeed)},
    button("ab1", nullptr, {16, 248, 81, 41}, "Ａさん・Ｂさん", kAutomatic, 9.75, false, Command::scenario(Scenario::asanBsanAutomatic)),
    button("syoki", nullptr, {16, 48, 81, 33}, "初期画面", kResetFace, 0, false, Command::of(CommandKind::reset)),
    checkBox("iti", {576, 608, 17, 17}, 0, Command::check(Check::positionGuides)),
    button("a2", nullptr, {16, 392, 65, 33}, "Ａさん", kManual, 12, true, Command::scenario(Scenario::asanManual)),
    button("ab2", nullptr, {16, 512, 81, 41}, "Ａさん・Ｂさん", kManual, 0, false, Command::scenario(Scenario::asanBsanManual)),
    button("tugihe", nullptr, {40, 608, 57, 33}, "次", Rgb::hex(0xFFC080), 0, false, Command::of(CommandKind::next)),
    checkBox("jikan", {728, 608, 17, 17}, 0, Command::check(Check::timeGuide)),
    checkBox("atai", {728, 632, 17, 17}, 0, Command::check(Check::timeValue)),
    checkBox("sen", {440, 608, 17, 17}, 1, Command::check(Check::trace)),
    checkBox("atai2", {576, 632, 17, 17}, 0, Command::check(Check::distanceValues)),
    checkBox("sim", {440, 632, 17, 17}, 0, Command::of(CommandKind::toggleSimulation)),
    systemButton("Command5", {584, 8, 57, 33}, "メモ", 12, Command::of(CommandKind::toggleMemo)),
    penButton("Option1(0)", 0, {680, 24, 57, 17}, "赤色"),
    penButton("Option1(1)", 1, {736, 24, 57, 17}, "緑色"),
    penButton("Option1(2)", 2, {792, 24, 57, 17}, "青色"),
    penButton("Option1(3)", 3, {848, 24, 81, 17}, "消しゴム"),
    penButton("Option1(4)", 4, {680, 8, 57, 17}, "赤色"),
    penButton("Option1(5)", 5, {736, 8, 57, 17}, "緑色"),
    penButton("Option1(6)", 6, {792, 8, 57, 17}, "青色"),
    penButton("Option1(7)", 7, {848, 8, 81, 17}, "消しゴム"),
};

// Back to front; all start parked below the panel's inside (y 501).
constexpr std::array kPanelLines = {
    PanelLineEntry{"Line3(1)", {{8, 520}, {32, 520}}, Rgb::hex(0x808000), 3},
    PanelLineEntry{"Line4(1)", {{40, 520}, {64, 520}}, Rgb::hex(0x0000FF), 3},
    PanelLineEntry{"Line6", {{104, 520}, {128, 520}}, Rgb::hex(0x00C000), 3},
    PanelLineEntry{"Line5(1)", {{72, 520}, {96, 520}}, Rgb::hex(0xFF0000), 3},
    PanelLineEntry{"Line9(0)", {{464, 520}, {512, 520}}, Rgb::hex(0x008000), 2},
    PanelLineEntry{"penPreview", {{136, 520}, {160, 520}}, Rgb::hex(0xFF0000), 3},
};

constexpr HeadLabelEntry headLabel(const char *name, Figure mover, Rgb tag)
{
    // Text and width come from kHeadLabels, which is indexed by the mover and so must keep the
    // order of Figure. The label is parked at y 520 like the panel's lines, below the panel's
    // inside, until it is placed; a fraction in the width or height is cut off by the conversion
    // to int.
    const HeadLabelBox box = kHeadLabels[std::size_t(mover)];
    return {name, mover, box.text, {0, 520, int(box.width), int(kHeadLabelHeight)}, tag, kBlack, 15.75};
}

// The names' colours are the name tags' under the map; black on each is
// far above a 4.5:1 contrast, and the text itself tells the lines apart.
constexpr std::array kHeadLabelEntries = {
    headLabel("headLabel(0)", Figure::bsan, Rgb::hex(0xFFFF00)),
    headLabel("headLabel(1)", Figure::asan, Rgb::hex(0x00FFFF)),
    headLabel("headLabel(2)", Figure::bus, Rgb::hex(0xFF8000)),
};

// Combo1 starts with the text "100", the third of these; keep its starting text in this list when
// changing either.
constexpr auto kSpeedChoices = std::to_array<const char *>({"10", "50", "100", "150", "200", "250"});

// Each control of kControls except the two frames stands here once, in an order unrelated to the
// drawing order. The static assertions below do not read this table, so a control that is added or
// renamed has to be changed here by hand.
constexpr auto kFocusOrder = std::to_array<const char *>({
    "gamen", "end", "a1", "Text1", "Combo1", "ab1", "syoki", "iti", "a2", "ab2",
    "tugihe", "jikan", "Text2", "atai", "sen", "b1", "bus1", "abus1", "b2", "bus2",
    "abus2", "atai2", "Text3", "Text4", "sim", "Command5",
    "Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)",
    "Option1(4)", "Option1(5)", "Option1(6)", "Option1(7)",
});

// Said where the class and the teacher look, over the graph, only when a
// scenario button would otherwise do nothing; its button in the face of
// 「初期画面」, where it leads.
constexpr NoticeEntry kRunLimitNotice{
    .name = "runLimitNotice", .rect = {420, 270, 480, 120},
    .text = "途中の場面が多すぎて、これ以上始められません", .back = kWhite, .fore = kBlack,
    .borderWidth = 2, .points = 14.25, .bold = true, .textTop = 20,
    .button = button("endRuns", nullptr, {120, 62, 240, 38}, "すべて終えて初期画面へ", kResetFace, 12,
                     true, Command::of(CommandKind::endRuns)),
};

// The objects behind the logic's roles (the table in layout.h).
constexpr const char *objectName(Figure figure)
{
    // A value outside the enum falls through to null, which the compile-time checks rely on to
    // notice a wrong count. There is no default case, so a compiler that warns about unhandled
    // enumerators can point out a new one.
    switch (figure) {
    case Figure::bsan: return "Shape1(0)";
    case Figure::asan: return "Shape1(1)";
    case Figure::bus: return "Shape1(2)";
    }
    return nullptr;
}

constexpr const char *objectName(Line line)
{
    // The name also decides the table and so the coordinates: the three map guides, ending in (0),
    // are window items, while the panel guides, the time guide and the pen preview are rows of
    // kPanelLines.
    switch (line) {
    case Line::bsanMapGuide: return "Line3(0)";
    case Line::bsanPanelGuide: return "Line3(1)";
    case Line::asanMapGuide: return "Line4(0)";
    case Line::asanPanelGuide: return "Line4(1)";
    case Line::busMapGuide: return "Line5(0)";
    case Line::busPanelGuide: return "Line5(1)";
    case Line::timeGuide: return "Line6";
    case Line::penPreview: return "penPreview";
    }
    return nullptr;
}

constexpr const char *objectName(TextBox box)
{
    // Text1 stands on the window and the other three inside gamen, so their positions count from
    // different corners.
    switch (box) {
    case TextBox::minute: return "Text1";
    case TextBox::timeValue: return "Text2";
    case TextBox::distance: return "Text3";
    case TextBox::secondDistance: return "Text4";
    }
    return nullptr;
}

constexpr const char *objectName(Check check)
{
    // The simulation's box is found by name like the others, although its row sends
    // toggleSimulation and not a check command.
    switch (check) {
    case Check::trace: return "sen";
    case Check::simulation: return "sim";
    case Check::positionGuides: return "iti";
    case Check::distanceValues: return "atai2";
    case Check::timeGuide: return "jikan";
    case Check::timeValue: return "atai";
    }
    return nullptr;
}

constexpr const char *objectName(Control control)
{
    using C = Control;
    // C is Control here and hides the alias for ControlKind used above. The two row labels are
    // painted items, not rows of kControls; isLabel tells them apart. Label4(0) is no row label
    // but a letter of a mover's tag.
    switch (control) {
    case C::next: return "tugihe";
    case C::thinRed: return "Option1(0)";
    case C::thinGreen: return "Option1(1)";
    case C::thinBlue: return "Option1(2)";
    case C::thinEraser: return "Option1(3)";
    case C::boldRed: return "Option1(4)";
    case C::boldGreen: return "Option1(5)";
    case C::boldBlue: return "Option1(6)";
    case C::boldEraser: return "Option1(7)";
    case C::thinRowLabel: return "Label4(1)";
    case C::boldRowLabel: return "Label4(2)";
    }
    return nullptr;
}

constexpr const char *objectName(Scenario scenario)
{
    using S = Scenario;
    // These names serve twice: eachScenarioItsButton uses them to find the button that must send
    // the scenario, and the captions from firstButton on use them to find the button whose text
    // they set.
    switch (scenario) {
    case S::asanAutomatic: return "a1";
    case S::asanManual: return "a2";
    case S::bsanAutomatic: return "b1";
    case S::bsanManual: return "b2";
    case S::asanBsanAutomatic: return "ab1";
    case S::asanBsanManual: return "ab2";
    case S::busAutomatic: return "bus1";
    case S::busManual: return "bus2";
    case S::asanBusAutomatic: return "abus1";
    case S::asanBusManual: return "abus2";
    }
    return nullptr;
}

constexpr const char *objectName(Cue cue)
{
    // The notice's name is read from its own entry, so renaming it there keeps this lookup and the
    // comparisons in both laidOut functions in step.
    switch (cue) {
    case Cue::traceHidden: return "traceHiddenCue";
    case Cue::runLimit: return kRunLimitNotice.name;
    }
    return nullptr;
}

constexpr const char *objectName(Caption caption)
{
    using T = Caption;
    // The first twelve captions are labels with fixed names. The captions of the scenario buttons
    // have no cases of their own and are worked out below the switch.
    switch (caption) {
    case T::clock: return "Label1";
    case T::topEnd: return "Label8";
    case T::bottomEnd: return "Label12";
    case T::bsanTag1: return "Label4(0)";
    case T::bsanTag2: return "Label16";
    case T::bsanTag3: return "Label17";
    case T::asanTag1: return "Label5";
    case T::asanTag2: return "Label14";
    case T::asanTag3: return "Label15";
    case T::busTag1: return "Label13";
    case T::busTag2: return "Label18";
    case T::busTag3: return "Label21";
    case T::firstButton: break;
    }
    // Captions from firstButton on follow the scenarios' order: firstButton itself gives
    // Scenario(0), firstButton + 1 gives Scenario(1). An offset of kScenarioCount or more, or a
    // negative one, gives null instead of a cast to a scenario that does not exist.
    const int button = int(caption) - int(T::firstButton);
    return button >= 0 && button < kScenarioCount ? objectName(Scenario(button)) : nullptr;
}

// Entry 0 is the line that has a row in kPanelLines; the scene's own grid lines begin at entry 1,
// hence the one extra place. Too many names do not compile, and too few leave null entries, which
// an assertion below catches.
constexpr std::array<const char *, kGridLineCount + 1> kGridLineNames = {
    "Line9(0)", "Line9(1)", "Line9(2)", "Line9(3)", "Line9(4)", "Line9(5)", "Line9(6)", "Line9(7)",
    "Line9(8)", "Line9(9)", "Line9(10)", "Line9(11)", "Line9(12)", "Line9(13)", "Line9(14)",
    "Line9(15)", "Line9(16)", "Line9(17)"};

// Whether the layout has an item or a control of that name.
constexpr bool laidOut(std::string_view name)
{
    // `name` is a string_view, so == compares the characters; two plain C strings would compare
    // their addresses. The lambda is generic because each table has its own row type.
    const auto in = [name](const auto &table) {
        return std::any_of(table.begin(), table.end(), [name](const auto &entry) { return entry.name == name; });
    };
    return in(kWindowItems) || in(kControls) || in(kPanelLines) || in(kHeadLabelEntries)
           || name == kRunLimitNotice.name;
}

// Each role's count is its enum's, and each role's object is in the layout:
// the shells size their handle tables by the counts and look the objects up.
template <typename Role, int count>
constexpr bool rolesLaidOut()
{
    // The count is tested before the names: one too small would leave a role unchecked, and one
    // too large would hand laidOut a null name.
    if (count != kEnumeratorCount<Role, objectName>)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!laidOut(objectName(Role(i))))
            return false;
    }
    return true;
}
static_assert(rolesLaidOut<Figure, kFigureCount>());
static_assert(rolesLaidOut<Line, kLineCount>());
static_assert(rolesLaidOut<TextBox, kTextBoxCount>());
static_assert(rolesLaidOut<Check, kCheckCount>());
static_assert(rolesLaidOut<Control, kControlCount>());
static_assert(rolesLaidOut<Cue, kCueCount>());

constexpr bool everyCaptionLaidOut()
{
    // Captions need their own check because the values past firstButton are not cases of the
    // switch. The null test comes first, since a string_view must not be made from a null pointer.
    for (int i = 0; i < kCaptionCount; ++i)
        if (!objectName(Caption(i)) || !laidOut(objectName(Caption(i))))
            return false;
    return true;
}
static_assert(everyCaptionLaidOut());
// A list shorter than the array still compiles, with null in the places left over; this turns such
// a gap into an error.
static_assert(std::find(kGridLineNames.begin(), kGridLineNames.end(), nullptr) == kGridLineNames.end());

// Each scenario's button is the one control that starts it.
constexpr bool eachScenarioItsButton()
{
    // Three tests together make the pairing one to one: the count matches the enum, the table has
    // as many starting controls as scenarios, and each scenario's named button sends that
    // scenario. With ten scenarios, an eleventh starting button fails the second test, and two
    // buttons with swapped commands fail the third.
    if (kScenarioCount != kEnumeratorCount<Scenario, objectName>)
        return false;
    const auto starts = [](const ControlEntry &control) {
        return control.command.kind == CommandKind::startScenario;
    };
    // Frames, text boxes and the panel are counted over too, with their default command, so a
    // default Command must not be of the kind startScenario.
    if (std::count_if(kControls.begin(), kControls.end(), starts) != kScenarioCount)
        return false;
    for (int i = 0; i < kScenarioCount; ++i) {
        const Scenario scenario = Scenario(i);
        // One side is made a string_view so that the names are compared by their characters.
        const auto button = std::find_if(kControls.begin(), kControls.end(), [scenario](const ControlEntry &control) {
            return std::string_view(control.name) == objectName(scenario);
        });
        // The test for the end has to come first, as it guards the dereference after it.
        if (button == kControls.end() || button->command != Command::scenario(scenario))
            return false;
    }
    return true;
}
static_assert(eachScenarioItsButton());

} // namespace

// The spans view tables that live as long as the program, so a caller may keep a span or a pointer
// to a row; nothing is copied.
std::span<const PaintedItem> LessonLayout::windowItems() { return kWindowItems; }
std::span<const ControlEntry> LessonLayout::controls() { return kControls; }
std::span<const PanelLineEntry> LessonLayout::panelLines() { return kPanelLines; }
std::span<const HeadLabelEntry> LessonLayout::headLabels() { return kHeadLabelEntries; }
std::span<const char *const> LessonLayout::speedChoices() { return kSpeedChoices; }
std::span<const char *const> LessonLayout::focusOrder() { return kFocusOrder; }
// The button's rectangle counts from the notice's corner although its container is null: x 120 and
// width 240 centre it in the notice's 480.
const NoticeEntry &LessonLayout::runLimitNotice() { return kRunLimitNotice; }

namespace {

constexpr const PaintedItem *windowItem(std::string_view name)
{
    // Only the window's items are searched; a control's or a panel line's name gives null.
    for (const PaintedItem &item : kWindowItems)
        if (name == item.name)
            return &item;
    return nullptr;
}

constexpr bool everyFigureIsPainted()
{
    // rolesLaidOut accepts a name from whichever table has it, which is not enough here:
    // mapGuideSpans dereferences windowItem's result without a test, and this check is what allows
    // it.
    for (int i = 0; i < kFigureCount; ++i)
        if (!windowItem(objectName(Figure(i))))
            return false;
    return true;
}
static_assert(everyFigureIsPainted());

} // namespace

MapGuideSpans LessonLayout::mapGuideSpans()
{
    MapGuideSpans spans{};
    // A guide starts at a fixed offset from its figure's left edge in the table, and all of them
    // end at the same x. For the figures at x 192, 128 and 264 the starts differ by just those
    // amounts, so moving a figure in the table moves its guide's start along. The spans are in the
    // order of Figure.
    for (std::size_t i = 0; i < spans.size(); ++i)
        spans[i] = {float(windowItem(objectName(Figure(i)))->rect.x) + kMapGuideFromFigureLeft, kMapGuideEndX};
    return spans;
}

// The constexpr functions above exist so that the assertions can call them while compiling; these
// members hand their answers out, including null for a value outside the enum.
const char *LessonLayout::name(Figure figure) { return objectName(figure); }
const char *LessonLayout::name(Line line) { return objectName(line); }
const char *LessonLayout::name(TextBox box) { return objectName(box); }
const char *LessonLayout::name(Check check) { return objectName(check); }
const char *LessonLayout::name(Control control) { return objectName(control); }
const char *LessonLayout::name(Cue cue) { return objectName(cue); }
const char *LessonLayout::name(Caption caption) { return objectName(caption); }

const char *LessonLayout::gridLineName(int index)
{
    // The upper bound is inclusive because the table has kGridLineCount + 1 names. Testing for a
    // negative index before the cast matters, as the cast would turn it into a huge one.
    return index >= 0 && index <= kGridLineCount ? kGridLineNames[std::size_t(index)] : nullptr;
}

namespace {

// The meetings' marks and readouts and the lines' 式, made by each shell
// for the scene's items, hidden until shown.
constexpr std::array<const char *, kMeetingSlots> kMeetingMarkNames = {
    "meetingMark(0)", "meetingMark(1)", "meetingMark(2)", "meetingMark(3)", "meetingMark(4)", "meetingMark(5)"};
// A slot's mark and readout share their number, so both lists have to stay in the same order.
constexpr std::array<const char *, kMeetingSlots> kMeetingReadoutNames = {
    "meetingReadout(0)", "meetingReadout(1)", "meetingReadout(2)",
    "meetingReadout(3)", "meetingReadout(4)", "meetingReadout(5)"};
constexpr std::array<const char *, kFigureCount> kHeadEquationNames = {"headEquation(0)", "headEquation(1)",
                                                                       "headEquation(2)"};

} // namespace

const char *LessonLayout::name(int item)
{
    // A scene-wide item number is split into its role and its index within that role, and the
    // index is then cast to the role's enum. The last roles index their arrays directly, without a
    // range test, so `item` must be a valid scene item.
    const int i = indexInRole(item);
    switch (rangeOf(item).role) {
    case ItemRole::figure: return name(Figure(i));
    case ItemRole::line: return name(Line(i));
    // The scene counts its grid lines from 0 but their names start at Line9(1): index 0 asks for
    // name 1, which passes over the template.
    case ItemRole::gridLine: return gridLineName(i + 1);
    case ItemRole::textBox: return name(TextBox(i));
    case ItemRole::control: return name(Control(i));
    case ItemRole::cue: return name(Cue(i));
    case ItemRole::headLabel: return kHeadLabelEntries[std::size_t(i)].name;
    case ItemRole::checkBox: return name(Check(i));
    case ItemRole::caption: return name(Caption(i));
    case ItemRole::meetingMark: return kMeetingMarkNames[std::size_t(i)];
    case ItemRole::meetingReadout: return kMeetingReadoutNames[std::size_t(i)];
    case ItemRole::headEquation: return kHeadEquationNames[std::size_t(i)];
    }
    return "";
}

namespace {

template <class Table>
auto *byName(const Table &table, std::string_view name)
{
    // The first row of that name wins. The pointer leads into the table that was passed, so the
    // table has to outlive it, as the static ones here do.
    const auto found = std::find_if(table.begin(), table.end(), [name](const auto &e) { return e.name == name; });
    return found == table.end() ? nullptr : &*found;
}

ItemShown laidOutLine(LineEnds ends, Rgb colour, int width, bool visible)
{
    // `at` and `to` hold the two ends as the table gives them, in the window's or the panel's
    // coordinates according to the table the line came from.
    ItemShown line;
    line.at = ends.from;
    line.to = ends.to;
    line.visible = visible;
    line.width = width;
    line.colour = colour;
    return line;
}

ItemShown laidOutAt(Rect rect, bool visible)
{
    // Only the corner is taken over, as written in the row, so for a control in a container it
    // counts from that container. The caller adds whatever else its kind of item needs, such as
    // text, a check or a width.
    ItemShown item;
    item.at = {float(rect.x), float(rect.y)};
    item.visible = visible;
    return item;
}

// An item as the tables lay it out: a painted item, a panel line, a
// control or a line's name, whichever bears its name.
ItemShown laidOut(int item)
{
    const std::string_view name = LessonLayout::name(item);
    const ItemRole role = rangeOf(item).role;
    const bool grid = role == ItemRole::gridLine;
    // These roles have names but no row in a table, so a search would end in a default item; they
    // are returned early and explicitly hidden.
    if (role == ItemRole::meetingMark || role == ItemRole::meetingReadout || role == ItemRole::headEquation) {
        ItemShown hidden;
        hidden.visible = false;
        return hidden;
    }
    if (const PaintedItem *painted = byName(kWindowItems, name)) {
        // A painted line's rectangle is empty, so treating it like the other items would put it at
        // the corner 0, 0.
        if (painted->kind == ItemKind::line)
            return laidOutLine(painted->line, painted->fore, painted->penWidth, painted->visible);
        ItemShown shown = laidOutAt(painted->rect, painted->visible);
        // Shapes have a null text; their scene item keeps its default one.
        if (painted->text)
            shown.text = painted->text;
        return shown;
    }
    // A grid line starts as a hidden copy of the template.
    if (const PanelLineEntry *line = byName(kPanelLines, grid ? LessonLayout::kGridTemplate : name))
        return laidOutLine(line->line, line->colour, line->width, !grid);
    if (const ControlEntry *control = byName(kControls, name)) {
        ItemShown shown = laidOutAt(control->rect, true);
        // Check boxes and pen buttons use the same field: sen and Option1(0) start at 1 and so
        // come out checked, the rest unchecked.
        shown.checked = control->initialValue != 0;
        // A button's text is taken over only when it is reached as a caption, because then the
        // text is what the item stands for. The button "次", reached as a control, leaves the
        // item's text at its default.
        if (control->kind == ControlKind::textBox || rangeOf(item).role == ItemRole::caption)
            shown.text = control->text;
        return shown;
    }
    if (const HeadLabelEntry *label = byName(kHeadLabelEntries, name)) {
        // A mover's name starts hidden at its parking place; its text and width are set already,
        // so showing it later needs only a position.
        ItemShown shown = laidOutAt(label->rect, false);
        shown.text = label->text;
        shown.width = label->rect.w;
        return shown;
    }
    // The notice shows only at the nesting limit.
    if (name == kRunLimitNotice.name)
        return laidOutAt(kRunLimitNotice.rect, false);
    // laidOut by name tests the same five tables, so an item whose role passes its static
    // assertion has been found before this point.
    return {};
}

} // namespace

Scene LessonLayout::laidOutScene()
{
    Scene scene;
    // Each item is set from the tables on every call, so the scene returned is always the starting
    // one and the caller may change its copy freely.
    for (int i = 0; i < kSceneItemCount; ++i)
        scene.items[std::size_t(i)] = laidOut(i);
    return scene;
}

const char *LessonLayout::kindName(ItemKind kind)
{
    // Unlike the object names, a value outside the enum gives an empty string and not null, so the
    // result can be used as text without a test.
    switch (kind) {
    case ItemKind::label: return "label";
    case ItemKind::rectangle: return "rectangle";
    case ItemKind::oval: return "oval";
    case ItemKind::line: return "line";
    }
    return "";
}

const char *LessonLayout::kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::standardButton: return "standardButton";
    case ControlKind::colouredButton: return "colouredButton";
    case ControlKind::checkBox: return "checkBox";
    case ControlKind::optionButton: return "optionButton";
    case ControlKind::textBox: return "textBox";
    case ControlKind::comboBox: return "comboBox";
    case ControlKind::frame: return "frame";
    case ControlKind::panel: return "panel";
    }
    return "";
}

bool LessonLayout::onMap(Line line)
{
    // These are the lines whose rows lie in kWindowItems. The answer is spelled out and not looked
    // up, so a guide moved between the tables must be changed here as well.
    return line == Line::asanMapGuide || line == Line::bsanMapGuide || line == Line::busMapGuide;
}

bool LessonLayout::isLabel(Control control)
{
    // Both are painted labels that the logic handles as controls, so findControl knows neither of
    // their names.
    return control == Control::thinRowLabel || control == Control::boldRowLabel;
}

const ControlEntry *LessonLayout::findControl(std::string_view name)
{
    // Null comes back for a name outside kControls, which includes the painted labels and the
    // notice's own button, endRuns.
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [name](const ControlEntry &entry) { return entry.name == name; });
    return found == kControls.end() ? nullptr : &*found;
}

const ControlEntry *LessonLayout::findControl(CommandKind kind)
{
    // Several controls can share a kind, and the first in drawing order is returned: startScenario
    // gives b2 and choosePen gives Option1(0), whatever scenario or pen was meant. A caller after
    // one particular command must compare the whole command afterwards, as the action menu's
    // controlEnabled does.
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [kind](const ControlEntry &entry) { return entry.command.kind == kind; });
    return found == kControls.end() ? nullptr : &*found;
}

} // namespace lesson
