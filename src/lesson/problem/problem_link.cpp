/*
 * Turns a problem file, or its deflated bytes, into the text of a link's fragment and back. Both
 * kinds of link share one encoder and one way in: the prefix is checked, the length bounded, then
 * the characters decoded, and the first failure leaves its message in the result. A plain link's
 * text goes straight on to readProblem; a deflated link stops at the bytes, which the caller has
 * to inflate.
 */
#include "lesson/problem/problem_link.h"

#include <array>
#include <optional>

namespace lesson {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int, 256> decodingTable()
{
    // Indexed by a whole byte, so a character outside the alphabet finds -1 instead of running
    // past the end.
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t k = 0; k < kAlphabet.size(); ++k)
        table[static_cast<unsigned char>(kAlphabet[k])] = int(k);
    return table;
}

// Strict: only the alphabet, no padding, and no stray bits in the last
// character, so that each file has exactly one link.
std::optional<std::string> decode(std::string_view text)
{
    static constexpr std::array<int, 256> kTable = decodingTable();
    // Whole bytes leave 0, 2 or 3 characters over a multiple of four; a single one would hold 6
    // bits, too few for a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = kTable[static_cast<unsigned char>(c)];
        if (value < 0)
            return std::nullopt;
        // Bits already used are not cleared: they shift out at the top, and `count` says how many
        // low bits are still unread.
        bits = (bits << 6) | unsigned(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += char((bits >> count) & 0xFF);
        }
    }
    // "QQ" gives the byte 0x41 with four zero bits over and passes; "QR" would give the same byte,
    // but leaves a 1 and is refused.
    if ((bits & ((1u << count) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

std::string encode(std::string_view prefix, std::string_view file)
{
    std::string text(prefix);
    unsigned bits = 0;
    int count = 0;
    for (const char c : file) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += kAlphabet[(bits >> count) & 0x3F];
        }
    }
    // One byte over leaves 2 bits, two leave 4; zeros fill them up to 6, as decode demands.
    if (count > 0)
        text += kAlphabet[(bits << (6 - count)) & 0x3F];
    return text;
}

std::string tooLarge()
{
    return "リンクの問題が大きすぎます（" + std::to_string(ProblemLimits::kFileBytes / 1024) + " KiB まで）。";
}

// Four characters carry three bytes: a link is bounded before it is decoded.
constexpr std::size_t kMaxEncoded = (ProblemLimits::kFileBytes + 2) / 3 * 4;

} // namespace

std::string problemFragment(std::string_view file) { return encode(kProblemFragment, file); }

std::string deflatedFragment(std::string_view deflated) { return encode(kDeflatedFragment, deflated); }

namespace {

// What a link carries after `prefix`, decoded, or why it carries nothing.
std::optional<std::string> payloadOf(std::string_view fragment, std::string_view prefix, std::string &error)
{
    if (!fragment.starts_with(prefix)) {
        error = "このリンクには問題が入っていません。";
        return std::nullopt;
    }
    const std::string_view encoded = fragment.substr(prefix.size());
    if (encoded.size() > kMaxEncoded) {
        error = tooLarge();
        return std::nullopt;
    }
    std::optional<std::string> bytes = decode(encoded);
    if (!bytes)
        error = kBrokenLink;
    return bytes;
}

} // namespace

DeflatedLink readDeflatedFragment(std::string_view fragment)
{
    DeflatedLink link;
    link.deflated = payloadOf(fragment, kDeflatedFragment, link.error);
    // A bare prefix decodes without failing to no bytes, so it is refused here.
    if (link.deflated && link.deflated->empty()) {
        link.deflated.reset();
        link.error = kBrokenLink;
    }
    return link;
}

ProblemRead readProblemFragment(std::string_view fragment)
{
    ProblemRead read;
    const std::optional<std::string> file = payloadOf(fragment, kProblemFragment, read.error);
    if (!file)
        return read;
    return readProblem(*file);
}

} // namespace lesson
