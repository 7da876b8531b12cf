// The window's fit to the browser's viewport, as a module of its own: small
// enough for the page to compile at once, so that its first screen stands
// where the lesson's module will keep it, before that module is ready.

#include "lesson/window/screen_fit.h"

namespace {

lesson::ScreenFit current;

} // namespace

extern "C" {

__attribute__((export_name("fit"))) void fit(double width, double height, double devicePixelRatio)
{
    current = lesson::onDevicePixels(lesson::fitToScreen(width, height), devicePixelRatio);
}
__attribute__((export_name("scale"))) double scale() { return current.scale; }
__attribute__((export_name("left"))) double left() { return current.left; }
__attribute__((export_name("top"))) double top() { return current.top; }

} // extern "C"
