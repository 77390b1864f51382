#include "tests/support/NamedWindow.h"

#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <vector>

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

std::vector<Window> Children(Display* Dpy, Window Parent) {
  Window Root = 0;
  Window ParentOf = 0;
  Window* List = nullptr;
  unsigned Count = 0;
  std::vector<Window> Found;
  if (XQueryTree(Dpy, Parent, &Root, &ParentOf, &List, &Count) != 0 && List != nullptr) {
    Found.assign(List, List + Count);
  }
  if (List != nullptr) XFree(List);
  return Found;
}

bool HasProperty(Display* Dpy, Window W, Atom Property) {
  Atom Type = None;
  int Format = 0;
  unsigned long Items = 0;
  unsigned long Left = 0;
  unsigned char* Data = nullptr;
  const bool Has = XGetWindowProperty(Dpy, W, Property, 0, 0, False, AnyPropertyType, &Type, &Format, &Items,
                                      &Left, &Data) == Success &&
                   Type != None;
  if (Data != nullptr) XFree(Data);
  return Has;
}

// The windows the window manager lists as its clients; none where there is no manager, or one
// that keeps no list.
std::vector<Window> ManagedClients(Display* Dpy) {
  const Atom ClientList = XInternAtom(Dpy, "_NET_CLIENT_LIST", False);
  Atom Type = None;
  int Format = 0;
  unsigned long Items = 0;
  unsigned long Left = 0;
  unsigned char* Data = nullptr;
  std::vector<Window> Found;
  if (XGetWindowProperty(Dpy, DefaultRootWindow(Dpy), ClientList, 0, 4096, False, XA_WINDOW, &Type, &Format,
                         &Items, &Left, &Data) == Success &&
      Type == XA_WINDOW && Format == 32 && Data != nullptr) {
    const auto* Windows = reinterpret_cast<const unsigned long*>(Data);
    Found.assign(Windows, Windows + Items);
  }
  if (Data != nullptr) XFree(Data);
  return Found;
}

// The first window at or below Top that carries WM_STATE, depth first; 0 if none does.
Window Managed(Display* Dpy, Window Top, Atom WmState) {
  if (HasProperty(Dpy, Top, WmState)) return Top;
  for (const Window Child : Children(Dpy, Top)) {
    if (const Window Found = Managed(Dpy, Child, WmState); Found != 0) return Found;
  }
  return 0;
}

// Every window that may be a client: the manager's list, and below each of the root's children
// the window that carries WM_STATE, or, where none does yet (no manager, or one that has not
// reached the window), that child and everything below it, so a window caught between the root
// and its frame is found too.
std::vector<Window> Candidates(Display* Dpy) {
  const Atom WmState = XInternAtom(Dpy, "WM_STATE", False);
  std::vector<Window> Found = ManagedClients(Dpy);
  std::vector<Window> Unmanaged;
  for (const Window Top : Children(Dpy, DefaultRootWindow(Dpy))) {
    if (const Window Client = Managed(Dpy, Top, WmState); Client != 0) {
      Found.push_back(Client);
    } else {
      Unmanaged.push_back(Top);
    }
  }
  while (!Unmanaged.empty()) {
    const Window W = Unmanaged.back();
    Unmanaged.pop_back();
    Found.push_back(W);
    for (const Window Child : Children(Dpy, W)) Unmanaged.push_back(Child);
  }
  return Found;
}

bool Captioned(Display* Dpy, Window W, const std::string& Caption) {
  char* Name = nullptr;
  const bool Same = XFetchName(Dpy, W, &Name) != 0 && Name != nullptr && Caption == Name;
  if (Name != nullptr) XFree(Name);
  return Same;
}

Window Named(Display* Dpy, const std::string& Caption, bool OnlyViewable) {
  TolerateVanishedWindows();
  for (const Window W : Candidates(Dpy)) {
    if (Captioned(Dpy, W, Caption) && (!OnlyViewable || Viewable(Dpy, W))) return W;
  }
  return 0;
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
