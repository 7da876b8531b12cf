#pragma once

#include <string_view>

#include "lesson/window/teacher_keys.h"

namespace lesson::web {

// The page's own key names (a keydown's `key`) as the teacher's keys:
// bare keys only, and Ctrl+C, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z (Command on an
// iPad's keyboard).
TeacherKey teacherKey(std::string_view key, bool ctrl, bool alt, bool meta, bool shift);

// Does what a key asks: queues the lesson's command, or runs the
// presenter's action in the script at once. The action menu's entries do it too.
void perform(const KeyAction &action);

} // namespace lesson::web
