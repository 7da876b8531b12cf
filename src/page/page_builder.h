#pragma once

#include "lesson/window/layout.h"

#include <map>
#include <string>

namespace lesson::web {

// The page's elements by their layout names: the handles the page script
// gave back for them.
struct PageHandles {
    std::map<std::string, int, std::less<>> byName;
    int panel = -1;

    int operator[](std::string_view name) const;
};

// Builds the lesson window in the page from the one layout table: the painted items, the
// controls in stacking order, the panel's line items, the speed list, the
// focus order, and the command each control queues.
class PageBuilder {
public:
    static PageHandles build();

private:
    static void buildItems(PageHandles &handles);
    static void buildControls(PageHandles &handles);
    static void buildControl(PageHandles &handles, const ControlEntry &entry, int container);
    static void buildNotice(PageHandles &handles, const NoticeEntry &entry);
    static void buildPanelLines(PageHandles &handles);
    static void buildMeetingItems(PageHandles &handles);
    static void buildFocusOrder(const PageHandles &handles);
};

} // namespace lesson::web
