// On Windows: the window's own pixels, copied to the screen by Windows itself.
#include "app/screen/PresentPath.h"

namespace zintel {

// Measured under Wine on Xvfb without a graphics card (bench/windows/run, 800 x 600): the
// window's surface costs the game under 2 % of a core and keeps the 12 ms tick; SDL's
// accelerated renderer took a whole core and fell to a picture every 33 ms (median). A picture this small needs no
// graphics card, and the surface needs no graphics driver at all.
PresentPath ChoosePresentPath() { return PresentPath::Software; }

// SDL keeps the window's own pixels here.
SDL_Window* CreateOwnPixelsWindow(const char* Title, const SDL_Rect& At, Uint32 Flags) {
  return SDL_CreateWindow(Title, At.x, At.y, At.w, At.h, Flags);
}
std::unique_ptr<WindowScreen> OwnPixelsScreen(SDL_Window* /*Window*/, int /*Scale*/) { return nullptr; }

}  // namespace zintel
