#pragma once
// Stretches a rectangle of packed canvas colours (red + 256 green + 65536 blue) over a rectangle
// of an SDL surface, in the surface's own pixel format and without smoothing. Each destination
// pixel shows the source pixel SDL's own stretch would give it, so the picture is the same pixel
// for pixel as through SDL's renderer. Each source row is converted once, and a destination line
// that shows the same source row as the one above is copied from it.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/screen/StretchSource.h"

namespace zintel {

class SurfaceStretch {
 public:
  // Block: window pixels to a logical pixel each way, as StretchSourceOf takes it.
  explicit SurfaceStretch(int Block = 1) : Block(Block < 1 ? 1 : Block) {}

  // Puts From of Source, row after row of SourceWidth packed colours, onto To of Target, whose
  // pixels the caller has locked. From must lie inside Source; what of To lies outside Target is
  // left out, the rest shows what it would if Target were larger. With Parts (rectangles of
  // Target), only the pixels of To inside them are drawn. False if Target's format is not one to
  // write.
  bool Draw(const int32_t* Source, int SourceWidth, SDL_Rect From, SDL_Surface* Target, SDL_Rect To,
            const std::vector<SDL_Rect>* Parts);

 private:
  bool Convert(const int32_t* Source, int SourceWidth, SDL_Rect From, const SDL_PixelFormat* Format);

  // What Columns was worked out for: it stays the same from tick to tick while the layout does.
  struct Layout {
    int SourceWidth, ToLeft, ToWidth, Left, Width, Bytes;
    bool operator==(const Layout&) const = default;
  };

  int Block;
  std::vector<Uint8> Converted;  // From's rows in the target's format
  std::vector<int> Columns;      // for each destination column drawn, its source pixel's offset in a converted row
  Layout ColumnsFor{};
};

}  // namespace zintel
