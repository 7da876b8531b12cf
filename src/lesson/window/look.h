#pragma once

// The look rules both shells draw by: the classic bevel's colours, the face
// of a disabled coloured button, points to pixels, a control's text size,
// and the full screen's fit. Plain data and functions; each shell paints
// with them in its own way.

#include "lesson/base/geometry.h"

#include <cmath>

namespace lesson::look {

// The classic two-pixel 3-D border, as two rings of one pixel each: the
// outer ring's top and left, its bottom and right, then the inner ring's.
inline constexpr Rgb kShadow = Rgb::hex(0x808080);
inline constexpr Rgb kDarkShadow = Rgb::hex(0x404040);
inline constexpr Rgb kHighlight = Rgb::hex(0xFFFFFF);
inline constexpr Rgb kLight = Rgb::hex(0xD4D0C8);
inline constexpr int kBevelWidth = 2;
// A right-aligned text box's text still fits inside its margins while its
// width, rounded to whole pixels, is at most this much wider than they
// leave: the desktop's box counts one pixel for its cursor within two it
// keeps beyond the margins. Only wider text takes the margins.
inline constexpr int kBoxFitSlack = 1;
// How far in from a text box's edges the desktop's style sets its text.
inline constexpr int kBoxTextLeft = 4;
inline constexpr int kBoxTextRight = 6;

struct BevelRing {
    bool hasTopLeft; // a raised button's inner ring keeps the face's own colour there
    Rgb topLeft;
    Rgb bottomRight;
};
struct BevelRings {
    BevelRing outer, inner;
};
// The graph panel, the text boxes and a pressed button.
inline constexpr BevelRings kSunken{{true, kShadow, kHighlight}, {true, kDarkShadow, kLight}};
// A button at rest.
inline constexpr BevelRings kRaised{{true, kHighlight, kDarkShadow}, {false, {}, kShadow}};

// A disabled coloured button's face: three parts grey to two parts its own
// colour, so the hue still tells which button it is.
inline constexpr Rgb kMutedGrey = Rgb::hex(0xC0C0C0);
constexpr Rgb mutedFace(Rgb face)
{
    const auto mix = [](int colour, int toward) { return std::uint8_t((2 * colour + 3 * toward + 2) / 5); };
    return {mix(face.r, kMutedGrey.r), mix(face.g, kMutedGrey.g), mix(face.b, kMutedGrey.b)};
}

// A disabled caption is engraved: grey, over a white copy 1 px below right.
inline constexpr Rgb kEngravedInk = Rgb::hex(0x808080);
inline constexpr Rgb kEngravedLight = Rgb::hex(0xFFFFFF);

// The window's default font, and the size of a text that names none.
inline constexpr double kDefaultPoints = 9.0;
constexpr double textPoints(double points) { return points > 0 ? points : kDefaultPoints; }

// Points to whole pixels on the 96 dpi grid: 1 pt = 4/3 px, a half upwards.
inline int pixelSize(double points) { return int(std::lround(points * 4.0 / 3.0)); }

// One line of text centred in a box of `boxHeight` pixels, as the desktop's
// toolkit centres a caption or a text box's text: the line is the face's
// ascent and descent at its size, unrounded, and its baseline lands on the
// whole pixel nearest, a half downwards. Pixels from the box's top.
inline int centredBaseline(int boxHeight, double ascent, double descent)
{
    return int(std::floor((boxHeight - ascent - descent) / 2 + ascent + 0.5));
}

// The speed box's arrow button at its right end.
inline constexpr int kDropButtonWidth = 20;

} // namespace lesson::look
