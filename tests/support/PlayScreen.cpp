#include "tests/support/PlayScreen.h"

#include <X11/Xatom.h>

namespace zintel::support {

namespace {

// What xrdb -merge does: the desktop's resources for X programs, in the root window's
// RESOURCE_MANAGER, read by each program as it connects.
void SetResources(const XServer& Screen, const std::string& Resources) {
  Display* Dpy = Screen.Connection();
  XChangeProperty(Dpy, DefaultRootWindow(Dpy), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Resources.data()), static_cast<int>(Resources.size()));
  XSync(Dpy, False);
}

}  // namespace

const char* NameOf(WindowSystem System) { return System == WindowSystem::X11 ? "X11" : "Wayland"; }

PlayScreen::PlayScreen(WindowSystem System, int Width, int Height, int Scale) : X(Width, Height), Kind(System) {
  if (Kind == WindowSystem::Wayland) {
    Compositor = std::make_unique<Weston>(X, Scale);
  } else if (Scale != 1) {
    SetResources(X, "Xft.dpi:\t" + std::to_string(96 * Scale) + "\n");
  }
}

std::vector<std::string> PlayScreen::GameEnvironment() const {
  if (Compositor) return Compositor->ClientEnvironment();
  return {"DISPLAY=" + X.Name()};
}

void PlayScreen::TakeAway(int Signal) {
  if (Compositor) {
    Compositor->Kill(Signal);
  } else {
    X.Kill(Signal);
  }
}

std::string PlayScreen::CompositorLog() const { return Compositor ? Compositor->Log() : std::string(); }

}  // namespace zintel::support
