#include "tests/support/NamedWindow.h"

#include <X11/Xproto.h>
#include <X11/Xutil.h>

namespace zintel::support {

namespace {

XErrorHandler Before = nullptr;

// A request about a window that went away in the meantime fails with BadWindow, or BadDrawable
// for the geometry half of XGetWindowAttributes.
int IgnoreVanishedWindows(Display* Dpy, XErrorEvent* Error) {
  if (Error->error_code == BadWindow || Error->error_code == BadDrawable) return 0;
  return Before != nullptr ? Before(Dpy, Error) : 0;
}

bool Viewable(Display* Dpy, Window W) {
  XWindowAttributes Attributes{};
  return XGetWindowAttributes(Dpy, W, &Attributes) != 0 && Attributes.map_state == IsViewable;
}

Window Named(Display* Dpy, const std::string& Caption, bool OnlyViewable) {
  TolerateVanishedWindows();
  Window Root = 0;
  Window Parent = 0;
  Window* Children = nullptr;
  unsigned Count = 0;
  Window Found = 0;
  if (XQueryTree(Dpy, DefaultRootWindow(Dpy), &Root, &Parent, &Children, &Count) == 0) return 0;
  for (unsigned I = 0; I < Count && Found == 0; ++I) {
    char* Name = nullptr;
    if (XFetchName(Dpy, Children[I], &Name) != 0 && Name != nullptr) {
      if (Caption == Name && (!OnlyViewable || Viewable(Dpy, Children[I]))) Found = Children[I];
      XFree(Name);
    }
  }
  if (Children != nullptr) XFree(Children);
  return Found;
}

}  // namespace

void TolerateVanishedWindows() {
  // Once only: installed twice, the handler would find itself as the one before.
  static const bool Installed = [] {
    Before = XSetErrorHandler(IgnoreVanishedWindows);
    return true;
  }();
  (void)Installed;
}

Window ShownWindow(Display* Dpy, const std::string& Caption) { return Named(Dpy, Caption, true); }
Window AnyWindow(Display* Dpy, const std::string& Caption) { return Named(Dpy, Caption, false); }

}  // namespace zintel::support
