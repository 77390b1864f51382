// On Linux desktops: the X server or the Wayland compositor going away.
#include "app/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <wayland-client.h>

#include <string_view>

#include "app/EndingAtOnce.h"

namespace zintel {

namespace {

// Says the line and leaves at once, before anything on the way out (SDL's, the font's) tries to
// talk to the dead connection again; only the recording is closed first, which needs no display.
// Both handlers are called on the game's own thread, from inside the library that found the
// connection broken.
[[noreturn]] void SayLostAndEnd() {
  EndingAtOnce();
  const ssize_t Written = write(STDERR_FILENO, LostDisplayLine, sizeof LostDisplayLine - 1);
  static_cast<void>(Written);  // nowhere left to report a failed write
  _exit(1);
}

// Xlib ends the process when this returns, and nothing can be done on a dead connection.
[[noreturn]] int LostX(Display* /*Gone*/) { SayLostAndEnd(); }

// The compositor's connection, learnt from the first event that names the game's window.
wl_display* Compositor = nullptr;

// SDL tells of a broken Wayland connection only as a request to quit, the same as a player's:
// the connection's own error tells them apart.
int WatchWayland(void* /*Unused*/, SDL_Event* E) {
  if (Compositor == nullptr && E->type == SDL_WINDOWEVENT) {
    SDL_SysWMinfo Info;
    SDL_VERSION(&Info.version);
    SDL_Window* Window = SDL_GetWindowFromID(E->window.windowID);
    if (Window != nullptr && SDL_GetWindowWMInfo(Window, &Info) == SDL_TRUE && Info.subsystem == SDL_SYSWM_WAYLAND) {
      Compositor = Info.info.wl.display;
    }
  }
  if (E->type == SDL_QUIT && Compositor != nullptr && wl_display_get_error(Compositor) != 0) SayLostAndEnd();
  return 1;
}

}  // namespace

void EndOnLostDisplay(const char* Driver) {
  if (Driver == nullptr) return;
  if (std::string_view(Driver) == "x11") XSetIOErrorHandler(LostX);
  if (std::string_view(Driver) == "wayland") SDL_AddEventWatch(WatchWayland, nullptr);
}

}  // namespace zintel
