#pragma once
// Finding a window by its caption among windows that come and go: the game's OpenGL probe makes
// a window and destroys it at once, so one may vanish between listing the screen's windows and
// asking about it.

#include <X11/Xlib.h>

#include <string>

namespace zintel::support {

// From now on an X error about a window that is already gone is ignored, in every connection of
// this process; any other error still goes to the handler there was before.
void TolerateVanishedWindows();

// The top-level window with this caption, once it is viewable (mapped, on a mapped parent);
// 0 if there is none.
Window ShownWindow(Display* Dpy, const std::string& Caption);

// The top-level window with this caption whether it is mapped or not; 0 once there is none.
Window AnyWindow(Display* Dpy, const std::string& Caption);

}  // namespace zintel::support
