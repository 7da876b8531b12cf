#pragma once

#include "lesson/base/scene.h"

namespace lesson::web {

// The scene the lesson shows now, by which the action menu greys its
// entries and the page takes the panel's text; null before the lesson has
// started.
const Scene *shownScene();

} // namespace lesson::web
