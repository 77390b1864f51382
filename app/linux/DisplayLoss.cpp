// On Linux desktops: the X server going away.
#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <string_view>

namespace zintel {

namespace {

// Xlib ends the process when this returns, and nothing can be done on a dead connection:
// say the line and leave at once, before anything on the way out (SDL's, the font's) tries
// to talk to the server again. Only async-signal-safe calls, since Xlib may be anywhere.
[[noreturn]] int LostDisplay(Display* /*Gone*/) {
  const ssize_t Written = write(STDERR_FILENO, LostDisplayLine, sizeof LostDisplayLine - 1);
  static_cast<void>(Written);  // nowhere left to report a failed write
  _exit(1);
}

}  // namespace

void EndOnLostDisplay(const char* Driver) {
  if (Driver != nullptr && std::string_view(Driver) == "x11") XSetIOErrorHandler(LostDisplay);
}

}  // namespace zintel
