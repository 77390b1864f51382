#pragma once
// The labels (and the band's words) drawn by SDL's renderer: each line of a caption kept as a texture from the
// caption's change to its next, and copied onto the window over its background on every draw.

#include <SDL.h>

#include "app/labels/LabelFont.h"
#include "app/labels/LabelLines.h"
#include "display/Labels.h"

namespace zintel {

class LabelTextures {
 public:
  // Scale: window pixels to one of the desktop's logical pixels. Throws StartError when the font
  // will not open.
  LabelTextures(SDL_Renderer* Renderer, int Scale);

  void Draw(const LabelSet& Labels);

 private:
  SDL_Renderer* Renderer;
  LabelFont Font;
  LabelLines<SDL_Texture> Lines{Font};
};

}  // namespace zintel
