#pragma once
// The labels (and the band's words) copied straight into the window's own pixels: each line of a caption
// converted once to the window's pixel format, its background a colour key so that only the
// letters are copied. The window keeps its pixels from one draw to the next, so a label is
// drawn again only where it changed (its text, its place, whether it shows) or where something
// was drawn over it.

#include <SDL.h>

#include <array>
#include <span>
#include <tuple>
#include <vector>

#include "app/labels/LabelFont.h"
#include "app/labels/LabelLines.h"
#include "display/Labels.h"

namespace zintel {

class LabelSurfaces {
 public:
  // Scale: window pixels to one of the desktop's logical pixels. Throws StartError when the font
  // will not open.
  explicit LabelSurfaces(int Scale = 1);

  // Brings the lines up to date with Labels for a window of this pixel format, and appends to
  // Changed every rectangle whose text is now different: where lines stood that changed or
  // went, and where their successors stand.
  void Place(const LabelSet& Labels, const SDL_PixelFormat* Format, std::vector<SDL_Rect>& Changed);
  // Copies onto Target, over what is there, every line Place put that meets one of Redrawn.
  void Draw(SDL_Surface* Target, std::span<const SDL_Rect> Redrawn);
  // Copies every line Place put onto Target.
  void DrawAll(SDL_Surface* Target);

 private:
  struct Placed {
    SDL_Surface* Pixels;
    SDL_Rect Where;
  };
  using PlacedLines = std::vector<Placed>;

  LabelFont Font;
  LabelLines<SDL_Surface> Lines{Font};
  Uint32 Format = SDL_PIXELFORMAT_UNKNOWN;
  // Where each label's lines stand on the window since the last Place; none while it is hidden.
  std::array<PlacedLines, std::tuple_size_v<decltype(LabelSet{}.Drawn())>> Shown;
  PlacedLines Scratch;  // where a label's lines stand now, until they replace the last
};

}  // namespace zintel
