#include "lesson/window/text_sheet_look.h"

#include "lesson/window/teacher_keys.h"

#include <algorithm>
#include <cmath>

namespace lesson {

namespace {

constexpr Rgb kTitleInk = Rgb::hex(0xFFC080);
constexpr Rgb kBodyInk = Rgb::hex(0xFFFFFF);
constexpr Rgb kFooterInk = Rgb::hex(0xC0C0C0);

constexpr double kMargin = 0.06;        // of the width, each side; and of the height, above
constexpr double kLargestShare = 0.1;   // the body's largest size, of the screen's height
constexpr double kLineHeight = 1.5;     // a body line's height, in its size
constexpr double kTitleScale = 1.25;    // the title against the body
constexpr int kSmallestPixelSize = 8;

// One piece of the body that stays on one line: a character of Japanese
// (a line may break after any), or a word of Latin letters and figures.
struct Piece {
    std::string text;
    double ems = 0;     // its width in the body's size
    bool lineBreak = false;
    bool space = false;
};

std::size_t sequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

std::vector<Piece> pieces(std::string_view body)
{
    std::vector<Piece> out;
    for (std::size_t at = 0; at < body.size();) {
        const unsigned char lead = static_cast<unsigned char>(body[at]);
        if (lead == '\n') {
            out.push_back({{}, 0, true, false});
            ++at;
        } else if (lead == ' ' || lead == '\t') {
            out.push_back({" ", 0.5, false, true});
            ++at;
        } else if (lead < 0x80) {
            // Half a square each, as the face sets Latin letters and figures.
            std::size_t end = at;
            while (end < body.size() && static_cast<unsigned char>(body[end]) > ' ' &&
                   static_cast<unsigned char>(body[end]) < 0x80)
                ++end;
            out.push_back({std::string(body.substr(at, end - at)), 0.5 * double(end - at), false, false});
            at = end;
        } else {
            const std::size_t length = std::min(sequenceLength(lead), body.size() - at);
            out.push_back({std::string(body.substr(at, length)), 1.0, false, false});
            at += length;
        }
    }
    return out;
}

// The body broken into lines of at most `ems` squares; a word wider than
// a line is cut where the line ends.
std::vector<std::string> lines(const std::vector<Piece> &body, double ems)
{
    std::vector<std::string> out(1);
    double filled = 0;
    for (const Piece &piece : body) {
        if (piece.lineBreak) {
            out.emplace_back();
            filled = 0;
            continue;
        }
        if (filled + piece.ems > ems && filled > 0) {
            out.emplace_back();
            filled = 0;
            if (piece.space)
                continue;
        }
        out.back() += piece.text;
        filled += piece.ems;
    }
    return out;
}

} // namespace

std::vector<TextSheetRun> textSheetRuns(double width, double height, std::string_view title, std::string_view body)
{
    const double left = width * kMargin;
    const double textWidth = width - 2 * left;
    const double top = height * kMargin;
    const std::vector<Piece> bodyPieces = pieces(body);
    double titleEms = 0;
    for (const Piece &piece : pieces(title))
        titleEms += piece.ems;
    const auto footerSize = [](int px) { return std::max(kSmallestPixelSize, px / 2); };
    // The largest size at which the title holds to one line, and the title,
    // the body and the footer fit between the margins.
    int px = std::max(kSmallestPixelSize, int(height * kLargestShare));
    std::vector<std::string> bodyLines;
    for (;; --px) {
        bodyLines = body.empty() ? std::vector<std::string>{} : lines(bodyPieces, std::floor(textWidth / px * 2) / 2);
        const double row = kLineHeight * px;
        const double needed = 2 * top + row * (kTitleScale + 0.5) + row * double(bodyLines.size()) +
                              kLineHeight * footerSize(px);
        if ((needed <= height && titleEms * kTitleScale * px <= textWidth) || px <= kSmallestPixelSize)
            break;
    }
    const double row = kLineHeight * px;
    std::vector<TextSheetRun> runs;
    runs.reserve(bodyLines.size() + 2);
    double y = top;
    runs.push_back({{left, y, textWidth, row * kTitleScale}, std::string(title), kTitleInk, true, int(px * kTitleScale)});
    y += row * (kTitleScale + 0.5);
    for (std::string &line : bodyLines) {
        runs.push_back({{left, y, textWidth, row}, std::move(line), kBodyInk, false, px});
        y += row;
    }
    const int footerPx = footerSize(px);
    runs.push_back({{left, height - top - footerPx * kLineHeight, textWidth, footerPx * kLineHeight},
                    kKeySheetFooter, kFooterInk, false, footerPx});
    return runs;
}

} // namespace lesson
