#pragma once
// The window drawn in its own pixels, with no renderer: where there is no graphics card this
// costs the processor least. SurfacePainter draws the picture and labels straight into the
// window's surface, which keeps its pixels from one draw to the next, and the X server is sent
// only the rectangles it drew: everything when the window is shown, uncovered or resized.

#include <SDL.h>

#include "app/screen/SurfacePainter.h"
#include "app/screen/WindowScreen.h"

namespace zintel {

class SurfaceScreen final : public WindowScreen {
 public:
  // Labels and canvas pixels drawn Scale times as large. Throws StartError when the window has no
  // surface to draw in or the labels' font will not open.
  explicit SurfaceScreen(SDL_Window* Window, int Scale = 1);

  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  void Repaint(const LabelSet& Labels) override;
  void Refit(PixelRect To, const LabelSet& Labels) override;

 private:
  void Draw(const LabelSet& Labels, bool Whole);

  SDL_Window* Window;
  SurfacePainter Paint;
  SDL_Surface* Drawn = nullptr;  // the window's pixels as the last draw had them
};

}  // namespace zintel
