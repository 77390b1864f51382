#pragma once
// Where the tick's picture goes on the window: the canvas, or at the ending the ending picture,
// less its five rightmost columns, stretched over the window left of the label strip.

#include "display/Canvas.h"

namespace zintel {

struct Presentation {
  PixelRect From;  // in the source's pixels
  PixelRect To;    // in window pixels
};

// W and H are the window's size in twips, read afresh every tick.
Presentation PresentationOf(const Canvas& Source, int W, int H);
// Where the picture goes on a window of W by H twips, whichever picture it is.
PixelRect FieldOnWindow(int W, int H);

// The smallest window, in logical pixels, at which the field shows each pixel of Source's shown
// part at least once and the strip beside it holds every label apart from the others, with room
// in the free band for the band's words (BandRoomLines lines).
inline constexpr int BandRoomLines = 5;
struct WindowSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
WindowSize SmallestWindow(const Canvas& Source);

}  // namespace zintel
