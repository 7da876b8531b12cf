#pragma once

#include <cstdint>

namespace lesson {

// The lesson window's form-level variables, shared by every handler.
struct FormState {
    std::int16_t minute = 0;    // the step clock; only the runs write it
    bool stepReleased = false;  // releases a manual wait ("次")
    // The teacher's pause: every automatic wait, at any depth, holds until
    // it is lifted; "次" then steps one minute at a time. Manual waits are
    // not touched, and a reset leaves the pause as it is.
    bool paused = false;
    bool memoMode = false;      // the pen palette is on
    std::int16_t penColour = 0; // index into the classic 16-colour palette
    bool penDown = false;       // a freehand stroke is in progress
    float lastX = 0;            // the stroke's last point, x as delivered
    std::int16_t lastY = 0;     // and y rounded, a half to the even neighbour

    // Set by the quit button and by closing the window. Every wait and every
    // run tests it, so nested runs unwind at once without another step.
    bool quitting = false;
    int exitStatus = 0;
};

} // namespace lesson
