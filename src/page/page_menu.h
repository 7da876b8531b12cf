#pragma once

#include "lesson/base/scene.h"

namespace lesson::web {

// The scene the lesson shows now, which greys the action menu's entries;
// null before the lesson has started.
const Scene *shownScene();

} // namespace lesson::web
