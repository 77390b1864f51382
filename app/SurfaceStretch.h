#pragma once
// Stretches a rectangle of packed canvas colours (red + 256 green + 65536 blue) over a rectangle
// of an SDL surface, in the surface's own pixel format and without smoothing. Each destination
// pixel shows the source pixel SDL's own stretch would give it, so the picture is the same pixel
// for pixel as through SDL's renderer. Each source row is converted once, and a destination row
// that shows the same source row as the one above is copied from it.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zintel {

// The source pixel destination pixel D shows when Length source pixels are stretched over Span:
// SDL steps through the source in 16.16 fixed point, starting half a step in, so each pixel
// takes the source pixel under its centre.
int StretchSourceOf(int D, int Length, int Span);

class SurfaceStretch {
 public:
  // Block: window pixels to a logical pixel each way. The stretch is worked out in logical
  // pixels and each of those drawn as a block of Block x Block, so the picture at a scale is
  // the picture at 1 with every pixel enlarged.
  explicit SurfaceStretch(int Block = 1) : Block(Block < 1 ? 1 : Block) {}

  // Puts From of Source, row after row of SourceWidth packed colours, onto To of Target, whose
  // pixels the caller has locked. From must lie inside Source; what of To lies outside Target is
  // left out, the rest shows what it would if Target were larger. With Rows (one flag for each
  // row of Source), only the lines that show a flagged row are drawn. The bands of whole lines
  // drawn go into Drawn. False if Target's format is not one to write.
  bool Draw(const int32_t* Source, int SourceWidth, SDL_Rect From, SDL_Surface* Target, SDL_Rect To,
            const std::vector<uint8_t>* Rows, std::vector<SDL_Rect>& Drawn);

 private:
  bool Convert(const int32_t* Source, int SourceWidth, SDL_Rect From, const SDL_PixelFormat* Format);

  int Block;
  std::vector<Uint8> Converted;  // From's rows in the target's format
  std::vector<int> Columns;      // for each destination column drawn, its source pixel's offset in a converted row
};

}  // namespace zintel
