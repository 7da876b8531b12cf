// The page's problem entries: a file chosen or dropped, a link's fragment,
// the problem saved as a download, its text shown large, and the sharing
// sheet. The script calls them beside a suspended wait, so they only read
// and queue; the problem goes into the window when its command comes round.

#include "page/page_problem.h"

#include "lesson/problem/problem_link.h"
#include "lesson/window/lesson.h"
#include "lesson/window/problem_sharing.h"
#include "lesson/window/text_sheet_look.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

EM_JS(void, ll_post_problem, (int kind), { LL.post(kind, 0); });
EM_JS(void, ll_start_text_sheet, (), { LL.startTextSheet(); });
EM_JS(void, ll_add_text_run, (double x, double y, double w, double h, const char *text, int colour, int bold,
                              int px), {
    LL.addTextRun(x, y, w, h, UTF8ToString(text), colour, bold, px);
});
EM_JS(void, ll_show_text_sheet, (), { LL.showTextSheet(); });
EM_JS(void, ll_viewport_size, (double *size), {
    HEAPF64[size >> 3] = window.innerWidth;
    HEAPF64[(size >> 3) + 1] = window.innerHeight;
});
EM_JS(void, ll_download, (const char *name, const char *text), {
    LL.download(UTF8ToString(name), UTF8ToString(text));
});
// The page's own address, as the browser has it.
EM_JS(char *, ll_address, (), {
    const text = location.href;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// The browser's own DEFLATE (CompressionStream), where it has one: the
// shorter link's file, inflated into at most `limit` bytes and one more, or
// deflated; the answer comes back through ll_inflated and ll_deflated.
EM_JS(int, ll_can_deflate, (), {
    return typeof CompressionStream === "function" && typeof DecompressionStream === "function" ? 1 : 0;
});
EM_JS(void, ll_inflate, (const char *bytes, int size, int limit), {
    LL.inflate(HEAPU8.slice(bytes, bytes + size), limit);
});
EM_JS(void, ll_deflate, (const char *bytes, int size), { LL.deflate(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, ll_show_share_sheet, (const char *title, const char *caption, const char *link, const char *why,
                                  const char *copy, const char *save, const char *open, const char *close), {
    LL.showShareSheet({ title: UTF8ToString(title), caption: UTF8ToString(caption), link: UTF8ToString(link),
                        why: UTF8ToString(why), copy: UTF8ToString(copy), save: UTF8ToString(save),
                        open: UTF8ToString(open), close: UTF8ToString(close) });
});

namespace {

using namespace lesson;

struct PageProblems {
    Lesson *lesson = nullptr;
    ProblemSharing sharing;
    // The problem read and not yet in the window.
    std::optional<ProblemRead> waiting;
    // What the text sheet shows now.
    std::string sheetTitle, sheetBody;
    // What the sharing sheet shares: the window's problem, or the editor's;
    // and its link, while the browser deflates its file for the shorter one.
    std::optional<Problem> shared;
    std::string address, link;
};

PageProblems &problems()
{
    static PageProblems page;
    return page;
}

void showTextSheet(std::string title, std::string body)
{
    problems().sheetTitle = std::move(title);
    problems().sheetBody = std::move(body);
    ll_show_text_sheet();
}

void refuse(const std::string &why) { showTextSheet(sharing::kRefusedTitle, why); }

// A problem read: refused at once with why, or queued for the window.
void take(ProblemRead read)
{
    if (!read.problem) {
        refuse(read.error);
        return;
    }
    problems().waiting = std::move(read);
    ll_post_problem(int(CommandKind::takeProblem));
}

const Problem &windowProblem() { return problems().lesson->problem(); }

// The sharing sheet with `link`, or, with none, the file offered and why.
void showShareSheet(const std::string &link)
{
    ll_show_share_sheet(sharing::kSheetTitle, sharing::kLinkCaption, link.c_str(),
                        link.empty() ? sharing::kNoAddressInFilePage : "", sharing::kCopyLink, sharing::kSave,
                        sharing::kOpen, sharing::kClose);
}

} // namespace

namespace lesson::web {

void setProblemLesson(Lesson &lesson) { problems().lesson = &lesson; }

bool takeProblemCommand(const Command &command)
{
    if (command.kind != CommandKind::takeProblem)
        return false;
    PageProblems &page = problems();
    if (page.waiting && page.lesson) {
        ProblemRead read = std::move(*page.waiting);
        page.waiting.reset();
        page.sharing.use(*page.lesson, std::move(read));
    }
    return true;
}

void shareProblem(const Problem &problem)
{
    PageProblems &page = problems();
    page.shared = problem;
    char *address = ll_address();
    page.address = address;
    std::free(address);
    if (!ProblemSharing::shareable(page.address)) {
        showShareSheet({});
        return;
    }
    page.link = page.sharing.link(page.address, problem);
    if (!ll_can_deflate()) {
        showShareSheet(page.link);
        return;
    }
    const std::string file = page.sharing.linkFile(problem);
    ll_deflate(file.data(), int(file.size()));
}

} // namespace lesson::web

// 1 when a file of `bytes` bytes may be read; 0 when it is refused (and the
// screen says why) before a byte of it is read.
extern "C" EMSCRIPTEN_KEEPALIVE int ll_problem_file_size(double bytes)
{
    const std::string why = ProblemSharing::sizeRefusal(bytes < 0 ? 0 : std::uint64_t(bytes));
    if (why.empty())
        return 1;
    refuse(why);
    return 0;
}

// A file's bytes (the script's copy, which it frees), or a link's fragment.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_open_problem_file(const char *bytes, int size)
{
    const std::string why = ProblemSharing::sizeRefusal(std::uint64_t(size < 0 ? 0 : size));
    if (!why.empty()) {
        refuse(why);
        return;
    }
    take(ProblemSharing::readFile({bytes, std::size_t(size)}));
}

// The page's fragment, at start and at every change: one a problem travels
// in is read (the shorter one once the browser has inflated it); any other
// (none, or the page's own) is left alone.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_open_problem_link(const char *fragment, int size)
{
    const std::string_view link(fragment, std::size_t(size < 0 ? 0 : size));
    if (link.starts_with(kProblemFragment)) {
        take(ProblemSharing::readLink(link));
        return;
    }
    if (!link.starts_with(kDeflatedFragment))
        return;
    const DeflatedLink deflated = readDeflatedFragment(link);
    if (!deflated.deflated)
        refuse(deflated.error);
    else if (!ll_can_deflate())
        refuse(sharing::kCannotInflate);
    else
        ll_inflate(deflated.deflated->data(), int(deflated.deflated->size()), int(ProblemLimits::kFileBytes));
}

// The shorter link's file as the browser inflated it (at most one byte
// over the limit, so that one too large is refused as such), or -1 where
// it could not.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_inflated(const char *bytes, int size)
{
    if (size < 0) {
        refuse(kBrokenLink);
        return;
    }
    ll_open_problem_file(bytes, size);
}

// The sharing sheet's file as the browser deflated it, or -1 where it
// could not: the sheet then shows the shorter link, or the longer.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_deflated(const char *bytes, int size)
{
    const PageProblems &page = problems();
    showShareSheet(size < 0 ? page.link
                            : ProblemSharing::shorterLink(page.address, {bytes, std::size_t(size)}, page.link));
}

// The problem the sharing sheet shares, or else the window's, as a download.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_save_problem(int fromSheet)
{
    PageProblems &page = problems();
    const Problem &problem = fromSheet && page.shared ? *page.shared : windowProblem();
    ll_download(ProblemSharing::fileName(problem).c_str(), page.sharing.file(problem).c_str());
}

extern "C" EMSCRIPTEN_KEEPALIVE void ll_show_problem_text()
{
    const Problem &problem = windowProblem();
    showTextSheet(problem.title.empty() ? kUntitledProblem : problem.title,
                  problem.text.empty() ? kNoProblemText : problem.text);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ll_share_window_problem() { lesson::web::shareProblem(windowProblem()); }

// The text sheet on the browser's window as it is now, as the desktop lays
// it on the screen it covers; again whenever the window changes size.
extern "C" EMSCRIPTEN_KEEPALIVE void ll_lay_text_sheet()
{
    double size[2] = {};
    ll_viewport_size(size);
    ll_start_text_sheet();
    const PageProblems &page = problems();
    for (const TextSheetRun &run : textSheetRuns(size[0], size[1], page.sheetTitle, page.sheetBody))
        ll_add_text_run(run.rect.x, run.rect.y, run.rect.w, run.rect.h, run.text.c_str(), int(run.colour.hex()),
                        run.bold, run.pixelSize);
}
