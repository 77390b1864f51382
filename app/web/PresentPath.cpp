// On a web page: through the canvas's 2D drawing, the window's own pixels. SDL's WebGL output is
// cheaper for the page where the browser has a graphics card, but it rounds the stretch of the
// field its own way: at 1024 x 768 the border's right edge lands a column away from where the
// desktop draws it. The page draws the desktop's picture, pixel for pixel.
#include "app/screen/PresentPath.h"

#include "app/web/Page.h"

namespace zintel {

PresentPath ChoosePresentPath() {
  return zintel_page_asks_webgl() != 0 ? PresentPath::Accelerated : PresentPath::Software;
}

// The page's canvas is the window's own pixels, which SDL keeps.
SDL_Window* CreateOwnPixelsWindow(const char* Title, const SDL_Rect& At, Uint32 Flags) {
  return SDL_CreateWindow(Title, At.x, At.y, At.w, At.h, Flags);
}
std::unique_ptr<WindowScreen> OwnPixelsScreen(SDL_Window* /*Window*/, int /*Scale*/) { return nullptr; }

}  // namespace zintel
