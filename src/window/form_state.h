#pragma once

#include <cstdint>

namespace lesson {

// The lesson window's form-level variables, shared by every handler.
struct FormState {
    std::int16_t minute = 0;   // the step clock; only the runs write it
    std::int16_t stepflag = 0; // nonzero releases a manual wait
    int memo = 0;              // memo mode: 0 off, anything else on
    std::int16_t pencolor = 0; // index into the classic 16-colour palette
    std::int16_t pendown = 0;  // 1 while a freehand stroke is in progress
    float lastx = 0;           // the stroke's last point, x as delivered
    std::int16_t lasty = 0;    // and y rounded, a half to the even neighbour

    // Set by the quit button and by closing the window. Every wait and every
    // run tests it, so nested runs unwind at once without another step.
    bool quitting = false;
    int exitStatus = 0;
};

} // namespace lesson
