#pragma once
// Which windows are open, for the runner's summary: a script's run can be checked for where it
// ended without looking at a picture.
#include <string>

namespace headless {

// The open windows' names in the window list's order, comma-separated; "none" when no window is
// open or the window manager was never made.
std::string OpenWindowNames();

}  // namespace headless
