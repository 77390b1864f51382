#pragma once
// The window system's side of the game: it loads the window, then hands the handlers SDL's
// events one at a time and runs the timer, until the window is unloaded.

#include "app/Form1.h"
#include "app/SdlPlatform.h"

namespace zintel {

// Form talks to Screen, directly or through a Platform of its own that passes everything on.
// Returns once the window is unloaded: by Esc, by the window manager's close, or on SIGINT or
// SIGTERM, which SDL turns into the same request to quit.
void RunGame(Form1& Form, SdlPlatform& Screen);
// The same for a window already loaded: tools that pose a game before showing it start here.
void RunLoadedGame(Form1& Form, SdlPlatform& Screen);

}  // namespace zintel
