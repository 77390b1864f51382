#pragma once
// The seven labels drawn by SDL's renderer: each line of a caption kept as a texture from the
// caption's change to its next, and copied onto the window over its background on every draw.

#include <SDL.h>

#include "app/LabelFont.h"
#include "app/LabelLines.h"
#include "display/Labels.h"

namespace zintel {

class LabelTextures {
 public:
  // Throws StartError when the font will not open.
  explicit LabelTextures(SDL_Renderer* Renderer);

  void Draw(const LabelSet& Labels);

 private:
  SDL_Renderer* Renderer;
  LabelFont Font;
  LabelLines<SDL_Texture> Lines{Font};
};

}  // namespace zintel
