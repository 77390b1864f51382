#pragma once
// Finding the game's window as a desktop does. A window manager takes a client's window into a
// frame of its own, so the window is a child of the root only until the manager reaches it; it
// is found by what the client itself sets (its caption, and the WM_STATE the manager gives each
// client it manages) anywhere in the tree, or in the manager's own _NET_CLIENT_LIST. Windows
// also come and go meanwhile: the game's OpenGL probe makes a window and destroys it at once, so
// one may vanish between listing the screen's windows and asking about it.

#include <X11/Xlib.h>

#include <string>

namespace zintel::support {

// From now on an X error about a window that is already gone is ignored, in every connection of
// this process; any other error still goes to the handler there was before.
void TolerateVanishedWindows();

// The client window with this caption, framed or not, once it is viewable (mapped, and every
// window above it mapped); 0 if there is none.
Window ShownWindow(Display* Dpy, const std::string& Caption);

// The client window with this caption whether it is mapped or not; 0 once there is none.
Window AnyWindow(Display* Dpy, const std::string& Caption);

}  // namespace zintel::support
