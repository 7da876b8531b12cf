#pragma once

namespace lesson {

// Application-wide settings of the lesson's window: the same for the
// program, the grab tool and the tests.
class ShellSetup {
public:
    // Call before the QApplication is constructed (safe after it, too).
    static void beforeApplication();
    // Call once the QApplication exists.
    static void afterApplication();
};

} // namespace lesson
