#pragma once

#include "lesson/problem/problem_format.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lesson {

class Lesson;

// The words of saving, opening and sharing a problem, for both shells.
namespace sharing {
inline constexpr const char *kRefusedTitle = "この問題は開けません";
inline constexpr const char *kNotSavedTitle = "問題を保存できませんでした";
inline constexpr const char *kNotReadable = "ファイルを読めませんでした。";
inline constexpr const char *kNotWritable = "ファイルに書きこめませんでした。";
inline constexpr const char *kSheetTitle = "問題を共有する";
inline constexpr const char *kLinkCaption = "この問題のリンク（タブレットでは QR コードを読み取ってください）";
inline constexpr const char *kCopyLink = "リンクをコピー";
inline constexpr const char *kSave = "ファイルに保存…";
inline constexpr const char *kOpen = "ファイルを開く…";
inline constexpr const char *kClose = "閉じる";
inline constexpr const char *kFileFilter = "問題のファイル (*.json)";
inline constexpr const char *kFileExtension = ".json";
// Where no address can be shared, the file is offered instead, and why.
inline constexpr const char *kNoAddressInFilePage =
    "このページはファイルとして開かれているので、ほかの人が開けるアドレスがありません。"
    "リンクのかわりに、問題をファイルに保存して渡してください。";
inline constexpr const char *kNoAddressOnDesktop =
    "ページのアドレスがわからないので、リンクを作れません（linear-lesson --site=ページのアドレス で始めると作れます）。"
    "リンクのかわりに、問題をファイルに保存して渡してください。";
inline constexpr const char *kCannotInflate =
    "このブラウザーは短い形のリンク（#z=）を開けません。ブラウザーを新しくするか、問題をファイルで受け取ってください。";
inline constexpr const char *kTooLongForCode =
    "この問題は長すぎて QR コードにできません。リンクをコピーするか、ファイルで渡してください。";
} // namespace sharing

// The window's problem as a file and a link, and a problem from a file or
// a link put in the window. A file or a link comes from outside: it is read
// strictly, and a refused one leaves the lesson as it was.
class ProblemSharing {
public:
    // Why a file of `bytes` bytes is not read at all, or nothing.
    static std::string sizeRefusal(std::uint64_t bytes);

    // A file's bytes, or a link's fragment (from its '#'), read: the
    // problem, or why not. Nothing changes yet.
    static ProblemRead readFile(std::string_view file);
    static ProblemRead readLink(std::string_view fragment);

    // Puts a problem read in `lesson`, at its initial screen, and keeps its
    // file, so that saving it again keeps what the file said beyond what
    // this version knows. Returns the reader's message when it was
    // refused, and then `lesson` is left as it was.
    std::string use(Lesson &lesson, ProblemRead read);

    // The problem as a file, and the name to save it under.
    std::string file(const Problem &problem) const;
    static std::string fileName(const Problem &problem);
    // The link that opens `problem`: `address` (a page's, any fragment it
    // has dropped) with the problem after `#problem=`. The file is written
    // without its layout, so that the link is as short as it can be.
    std::string link(std::string_view address, const Problem &problem) const;
    // The file a link carries: without its layout, as short as it can be.
    std::string linkFile(const Problem &problem) const;
    // The shorter link, with the link's file deflated by the browser; the
    // longer one where that is no shorter.
    static std::string shorterLink(std::string_view address, std::string_view deflated, std::string_view link);
    // Whether `address` is one another device can open: not a file's.
    static bool shareable(std::string_view address);

private:
    Problem keptProblem_;
    std::string kept_;
};

} // namespace lesson
