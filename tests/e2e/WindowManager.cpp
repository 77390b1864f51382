#include "tests/e2e/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "tests/support/Waiting.h"

namespace zintel::e2e {

namespace {

// A manager that follows the desktops' conventions says so on the root window, once it has
// taken the screen over.
bool Managed(Display* Dpy) {
  Atom Type = None;
  int Format = 0;
  unsigned long Items = 0;
  unsigned long Left = 0;
  unsigned char* Data = nullptr;
  const int Got = XGetWindowProperty(Dpy, DefaultRootWindow(Dpy), XInternAtom(Dpy, "_NET_SUPPORTING_WM_CHECK", False),
                                     0, 1, False, XA_WINDOW, &Type, &Format, &Items, &Left, &Data);
  if (Data != nullptr) XFree(Data);
  return Got == Success && Type == XA_WINDOW && Items == 1;
}

}  // namespace

WindowManager::WindowManager(const support::XServer& X) {
  // Its default font for frame titles is one a bare X server lacks, and without it the manager
  // ends at once; "fixed" is built into every X server.
  Manager = std::make_unique<GameProcess>(std::vector<std::string>{"DISPLAY=" + X.Name()}, ZINTEL_WINDOW_MANAGER,
                                          std::vector<std::string>{"-fn", "fixed"});
  Managing = support::Eventually([&] { return Managed(X.Connection()) || !Manager->Running(); },
                                 support::StartDeadline) &&
             Manager->Running();
  if (!Managing) Why = std::string(ZINTEL_WINDOW_MANAGER) + " did not take the screen over; it said: " + Manager->ErrorOutput();
}

}  // namespace zintel::e2e
