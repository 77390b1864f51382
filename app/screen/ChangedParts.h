#pragma once
// What of the field must be drawn and sent again when a picture follows another laid out the
// same: the runs of canvas pixels that differ within each row, as the rectangles of the window
// that show them, gathered into fewer, larger rectangles where sending a few unchanged pixels
// costs less than one more rectangle. The window then gets only what changed, and what a tick
// costs follows the pixels that changed, not the rows they lie in: with many blips on the field
// nearly every row holds one.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zintel {

// Pixels of the window a rectangle sent on its own is worth: two rectangles whose bounding box
// adds no more than this are sent as one. Measured under Xvfb with the game at 19 blips (the
// game and the X server together): from 0 to 2048 the cost is the same within the noise at
// 1920 x 1080 and 3840 x 2160, 1024 a little the least at 640 x 480, where a canvas pixel is only
// about 22 screen pixels; 4096 and more cost more, the extra pixels outweighing the rectangles
// saved.
constexpr long RectangleCost = 1024;

// The runs of pixels of From that differ between Now and Before (pictures of Width packed
// colours a row, laid out alike), each one row high, in the pictures' coordinates, row after
// row and left to right. Runs is cleared first.
void FindChangedRuns(const int32_t* Now, const int32_t* Before, int Width, SDL_Rect From, std::vector<SDL_Rect>& Runs);

// Where the pixels of From show when From is stretched over To, worked out once for a layout
// and kept: a tick asks it for every run.
class StretchMap {
 public:
  // Lays the map out for From over To, Block window pixels to a logical pixel as StretchSourceOf
  // takes it; nothing to do if it already is.
  void LayOut(const SDL_Rect& From, const SDL_Rect& To, int Block = 1);
  // The rectangle of the window that shows Part of the picture; empty if Part shows nowhere
  // (it lies outside From, or the stretch leaves it out).
  SDL_Rect Showing(const SDL_Rect& Part) const;

 private:
  SDL_Rect From{};
  SDL_Rect To{};
  int Block = 1;
  std::vector<int> FirstColumn;  // for each column of From and the one after, FirstShowing
  std::vector<int> FirstLine;    // the same for its rows
};

// Joins rectangles two at a time into their bounding box while that adds at most Cost pixels
// (counting what the two already share), until no pair does: the same pixels or more are
// covered, by as few rectangles as that allows. Empty rectangles are dropped.
void Gather(std::vector<SDL_Rect>& Rects, long Cost);

}  // namespace zintel
