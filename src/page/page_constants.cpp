// page-constants script|styles|texts: what the page's script and styles take
// from the core, written at build time so that neither repeats a number, a
// name, a colour or a size that the C++ holds.
//   script  one statement, `const LESSON = {...};`, for the page's script
//   styles  the style rules the page's look takes from the core's look rules
//   texts   every text the core's tables give the window to show, one a line:
//           the page's face is cut down to their characters
//   motion  each mover's graph point and distance at every minute, as JSON:
//           the page's tests take the motion they expect from the core

#include "lesson/base/command.h"
#include "lesson/base/panel_drawing.h"
#include "lesson/base/graph_scale.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/scenario/initial_screen.h"
#include "lesson/problem/designed_problem.h"
#include "lesson/scenario/motion.h"
#include "lesson/window/high_contrast.h"
#include "lesson/window/action_menu.h"
#include "lesson/window/key_sheet_look.h"
#include "lesson/window/layout.h"
#include "lesson/window/look.h"
#include "lesson/window/problem_sharing.h"
#include "lesson/window/teacher_keys.h"
#include "lesson/window/text_sheet_look.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace lesson;

std::string css(Rgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(colour.hex()));
    return text;
}

std::string quoted(const std::string &text) { return "\"" + text + "\""; }

// A bevel's two rings as box shadows, the bottom and right sides first so
// that they own the corners they share with the top and left, as the
// desktop draws them.
std::string bevelShadows(const look::BevelRings &rings)
{
    std::string out;
    const auto add = [&out](int inset, const char *sign, Rgb colour) {
        if (!out.empty())
            out += ", ";
        out += "inset " + std::string(sign) + std::to_string(inset) + "px " + sign + std::to_string(inset) +
               "px " + css(colour);
    };
    int inset = 1;
    for (const look::BevelRing &ring : {rings.outer, rings.inner}) {
        add(inset, "-", ring.bottomRight);
        if (ring.hasTopLeft)
            add(inset, "", ring.topLeft);
        ++inset;
    }
    return out;
}

// A bevel for the script that draws the window's picture: per ring, its
// top-left colour (or null) and its bottom-right one.
std::string bevelRings(const look::BevelRings &rings)
{
    std::string out = "[";
    for (const look::BevelRing &ring : {rings.outer, rings.inner}) {
        if (out.size() > 1)
            out += ", ";
        out += "[" + (ring.hasTopLeft ? quoted(css(ring.topLeft)) : std::string("null")) + ", " +
               quoted(css(ring.bottomRight)) + "]";
    }
    return out + "]";
}

void script()
{
    const int border = LessonLayout::kPanelBorder;
    std::string commands;
    for (const CommandName &entry : commandNames())
        commands += (commands.empty() ? "" : ", ") + std::string(entry.name) + ": " +
                    std::to_string(int(entry.kind));
    std::string presenter;
    for (const PresenterActionName &entry : presenterActionNames())
        presenter += (presenter.empty() ? "" : ", ") + quoted(entry.name);
    std::printf("const LESSON = {\n"
                "  window: { width: %d, height: %d, back: \"%s\" },\n"
                "  panel: { width: %d, height: %d, border: %d },\n"
                "  commands: { %s },\n"
                "  presenterActions: [%s],\n"
                "  notices: { outOfMemory: %s },\n"
                "  actionMenu: { holdMilliseconds: %g, outside: %d },\n"
                "  look: { sunken: %s, raised: %s, shadow: \"%s\", engravedInk: \"%s\", engravedLight: \"%s\",\n"
                "          dropButtonWidth: %d, bevelWidth: %d, boxFitSlack: %d, boxTextLeft: %d, boxTextRight: %d },\n"
                "};\n",
                LessonLayout::kClientWidth, LessonLayout::kClientHeight, css(LessonLayout::kFormBack).c_str(),
                graph::kPanelWidth, graph::kPanelHeight, border, commands.c_str(), presenter.c_str(),
                quoted(kOutOfMemoryNotice).c_str(), MenuHold::kHoldMilliseconds, ActionMenu::kOutside,
                bevelRings(look::kSunken).c_str(), bevelRings(look::kRaised).c_str(), css(look::kShadow).c_str(),
                css(look::kEngravedInk).c_str(), css(look::kEngravedLight).c_str(), look::kDropButtonWidth,
                look::kBevelWidth, look::kBoxFitSlack, look::kBoxTextLeft, look::kBoxTextRight);
}

void styles()
{
    const int border = LessonLayout::kPanelBorder;
    std::printf(":root { --raised: %s;\n  --sunken: %s;\n"
                "  --shadow: %s; --highlight: %s; --engraved-ink: %s; --engraved-light: %s; --form-back: %s;\n"
                "  --window-width: %dpx; --window-height: %dpx;\n"
                "  --panel-border: %dpx; --panel-width: %dpx; --panel-height: %dpx; --cover-back: %s;\n"
                "  --box-text-left: %dpx; --box-text-right: %dpx; }\n",
                bevelShadows(look::kRaised).c_str(), bevelShadows(look::kSunken).c_str(),
                css(look::kShadow).c_str(), css(look::kHighlight).c_str(), css(look::kEngravedInk).c_str(), css(look::kEngravedLight).c_str(),
                css(LessonLayout::kFormBack).c_str(), LessonLayout::kClientWidth, LessonLayout::kClientHeight,
                border, graph::kPanelWidth, graph::kPanelHeight, css(kCoverBack).c_str(), look::kBoxTextLeft,
                look::kBoxTextRight);
    // Where the system asks for more contrast (or forces its colours), the
    // frames' captions turn black, and the form's green darkens under its
    // white texts, painted or not.
    std::printf("@media (prefers-contrast: more), (forced-colors: active) {\n"
                "  :root { --form-back: %s; }\n"
                "  #items rect[fill=\"%s\"] { fill: %s; }\n"
                "  .frame .caption { color: %s !important; }\n"
                "}\n",
                css(high_contrast::kFormBack).c_str(), css(LessonLayout::kFormBack).c_str(),
                css(high_contrast::kFormBack).c_str(), css(high_contrast::kFrameCaption).c_str());
}

// The sharing sheet's and the text sheet's own words, and the lesson's
// problem's title and text, which T shows.
template <class Line> void problemTexts(const Line &line)
{
    for (const char *text : {sharing::kRefusedTitle, sharing::kNotSavedTitle, sharing::kSheetTitle,
                             sharing::kLinkCaption, sharing::kCopyLink, sharing::kSave, sharing::kOpen, sharing::kClose,
                             sharing::kNoAddressInFilePage, sharing::kTooLongForCode, kUntitledProblem, kNoProblemText})
        line(text);
    line(designedProblem().title.c_str());
    std::string text = designedProblem().text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    line(text.c_str());
}

void texts()
{
    const auto line = [](const char *text) {
        if (text && *text)
            std::printf("%s\n", text);
    };
    line(LessonLayout::kCaption);
    for (const PaintedItem &item : LessonLayout::windowItems())
        line(item.text);
    for (const ControlEntry &control : LessonLayout::controls())
        line(control.text);
    for (const char *choice : LessonLayout::speedChoices())
        line(choice);
    line(LessonLayout::runLimitNotice().text);
    line(LessonLayout::runLimitNotice().button.text);
    line(InitialScreen::kDistanceUnit);
    line(InitialScreen::kTimeUnit);
    line(kMeetingCharacters);
    line(kKeySheetTitle);
    line(kKeySheetFooter);
    for (const KeySheetLine &sheetLine : keySheet()) {
        line(sheetLine.keys);
        line(sheetLine.japanese);
        line(sheetLine.english);
    }
    line(kActionMenuTitle);
    line(kActionMenuHint);
    problemTexts(line);
}

void motion()
{
    // The lesson's own movers, where its problem puts them.
    const ProblemSteps steps(designedProblem());
    const auto mover = [&steps](const char *name, int index) {
        std::printf("  \"%s\": [", name);
        for (int minute = graph::kFirstMinute; minute <= graph::kLastMinute; ++minute) {
            const MoverPosition position = steps.movers[std::size_t(index)].at(minute);
            std::printf("%s[%g, %g, %d]", minute == graph::kFirstMinute ? "" : ", ", double(position.point.x),
                        double(position.point.y), position.metres);
        }
        std::printf("]");
    };
    std::printf("{\n");
    mover("asan", 0);
    std::printf(",\n");
    mover("bsan", 1);
    std::printf(",\n");
    mover("bus", 2);
    std::printf("\n}\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "script") == 0)
        script();
    else if (argc == 2 && std::strcmp(argv[1], "styles") == 0)
        styles();
    else if (argc == 2 && std::strcmp(argv[1], "texts") == 0)
        texts();
    else if (argc == 2 && std::strcmp(argv[1], "motion") == 0)
        motion();
    else {
        std::fprintf(stderr, "usage: page-constants script|styles|texts|motion\n");
        return 2;
    }
    return 0;
}
