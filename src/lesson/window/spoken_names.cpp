/*
 * Gives the words a screen reader says for a control, from a fixed table searched by the control's
 * layout name. A Check is turned into its layout name and looked up the same way. A Scenario with
 * a caption bypasses the table: its name is built from that caption, so it follows whatever text
 * the caller passes.
 */
#include "lesson/window/spoken_names.h"

#include "lesson/window/layout.h"

#include <algorithm>
#include <array>

namespace lesson {
namespace {

constexpr auto kSpokenNames = std::to_array<SpokenName>({
    {"Frame1", "自動"},
    {"Frame2", "手動"},
    {"a1", "Ａさん（自動）"},
    {"b1", "Ｂさん（自動）"},
    {"ab1", "Ａさん・Ｂさん（自動）"},
    {"bus1", "バス（自動）"},
    {"abus1", "Ａさん・バス（自動）"},
    {"a2", "Ａさん（手動）"},
    {"b2", "Ｂさん（手動）"},
    {"ab2", "Ａさん・Ｂさん（手動）"},
    {"bus2", "バス（手動）"},
    {"abus2", "Ａさん・バス（手動）"},
    {"tugihe", "次"},
    {"syoki", "初期画面"},
    {"end", "終了"},
    {"Command5", "メモ"},
    {"gamen", "グラフの図"},
    {"Text1", "Ａさんが出発してからの時間（分）"},
    {"Text2", "時間の値（分）"},
    {"Text3", "位置の値（m）"},
    {"Text4", "２つ目の位置の値（m）"},
    {"Combo1", "表示速度"},
    {"sen", "グラフ"},
    {"sim", "シミュレーション"},
    {"iti", "位置"},
    {"atai2", "位置の値"},
    {"jikan", "時間"},
    {"atai", "時間の値"},
    {"Option1(0)", "細字の赤色"},
    {"Option1(1)", "細字の緑色"},
    {"Option1(2)", "細字の青色"},
    {"Option1(3)", "細字の消しゴム"},
    {"Option1(4)", "太字の赤色"},
    {"Option1(5)", "太字の緑色"},
    {"Option1(6)", "太字の青色"},
    {"Option1(7)", "太字の消しゴム"},
    {"endRuns", "すべて終えて初期画面へ"},
});

} // namespace

std::span<const SpokenName> spokenNames() { return kSpokenNames; }

// Compares text, not pointers, and must match exactly, case included. The result points at a
// literal, so callers need not free or copy it.
const char *spokenName(std::string_view control)
{
    const auto found = std::find_if(kSpokenNames.begin(), kSpokenNames.end(),
                                    [control](const SpokenName &entry) { return entry.control == control; });
    return found == kSpokenNames.end() ? nullptr : found->name;
}

const char *spokenName(Check check) { return spokenName(LessonLayout::name(check)); }

std::string spokenName(Scenario scenario, std::string_view caption)
{
    constexpr std::string_view kSpreading = "　";
    std::string name;
    for (std::size_t at = 0; at < caption.size();) {
        if (caption.substr(at, kSpreading.size()) == kSpreading) {
            at += kSpreading.size();
            continue;
        }
        name += caption[at++];
    }
    return name + (isAutomatic(scenario) ? "（自動）" : "（手動）");
}

} // namespace lesson
