/*
 * Passes the scene to the window only when it differs from what was last shown.
 */
#include "lesson/base/scene_keeper.h"

namespace lesson {

void SceneKeeper::present()
{
    if (now_ == shown_)
        return;
    view_.present(now_, shown_);
    shown_ = now_;
}

} // namespace lesson
