#pragma once
// What puts the game's picture and labels onto its window. With a graphics card SDL's renderer
// does (RendererScreen); without one the game writes the window's own pixels (SurfaceScreen),
// which is the cheapest way there is on the processor.

#include "display/Canvas.h"
#include "display/Labels.h"

namespace zintel {

class WindowScreen {
 public:
  WindowScreen() = default;
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;
  virtual ~WindowScreen() = default;

  // Source's rectangle From stretched without smoothing over the window's rectangle To (window
  // pixels), the rest of the window black, and the labels over it all.
  virtual void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) = 0;
  // The last presented picture again, whole, with the labels as they are now.
  virtual void Repaint(const LabelSet& Labels) = 0;
  // The same, but stretched over the window's rectangle To from now on: a window of a new size
  // shows the picture laid out for it even while no new one comes (the game paused).
  virtual void Refit(PixelRect To, const LabelSet& Labels) = 0;
};

}  // namespace zintel
