#pragma once
// The game's picture and labels drawn into pixels that keep what was drawn on them from one draw
// to the next, however those pixels then reach the screen (the window's own on X11, buffers
// shared with the compositor on Wayland). A draw stretches only the runs of canvas pixels that
// differ from the last picture's (see ChangedParts.h) and a label's lines where they changed,
// and says which rectangles it drew: only those need sending. The rest of the pixels are drawn
// black, and all of them drawn, when asked, when they are new to it, or when the field moves.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/screen/ChangedParts.h"
#include "app/labels/LabelSurfaces.h"
#include "app/screen/SurfaceStretch.h"
#include "display/Canvas.h"
#include "display/Labels.h"

namespace zintel {

class SurfacePainter {
 public:
  // Labels and canvas pixels drawn Scale times as large. Throws StartError when the labels' font
  // will not open.
  explicit SurfacePainter(int Scale = 1);

  // The picture the next draws show: Source's rectangle From stretched without smoothing over the
  // rectangle To of the pixels.
  void Take(const Canvas& Source, PixelRect From, PixelRect To);
  // The picture taken last, stretched over To from now on.
  void Refit(PixelRect To);
  // Draws the picture taken last and Labels onto Pixels. Unless Whole, Pixels are taken to hold
  // what the last draw left there, and only what changed since is drawn. True if all of Pixels
  // was drawn; otherwise Drawn lists the rectangles that were, all on Pixels.
  bool Draw(SDL_Surface* Pixels, const LabelSet& Labels, bool Whole);
  const std::vector<SDL_Rect>& Drawn() const { return Sent; }
  // The pixels drawn last are no longer there to draw on (or were never shown): the next draw
  // draws everything.
  void Missed() { Holds = false; }

 private:
  // Stretches the picture over the field: only what Runs shows, or all of it.
  void DrawField(SDL_Surface* Pixels, const SDL_Rect& Field, Uint32 Black, bool OnlyChanged);
  static void FillAround(SDL_Surface* Pixels, const SDL_Rect& Field, Uint32 Black);

  LabelSurfaces Painter;
  int Block;  // pixels to a logical pixel each way
  SurfaceStretch Stretch;
  // The last picture taken, kept as it came so a draw of everything can show it again.
  std::vector<int32_t> Picture;
  int PictureWidth = 0;
  SDL_Rect From{};
  SDL_Rect To{};
  bool HasPicture = false;
  // Where Picture differs from the picture taken before it, when laid out the same: only that
  // needs drawing again on pixels that still show that one. AllChanged when not.
  std::vector<SDL_Rect> Runs;
  bool AllChanged = true;
  StretchMap Map;          // where Runs show
  bool FieldLost = false;  // the field shows black, not the picture: it could not be drawn
  // What the pixels drawn last hold: whether they still do, their size, and where the field is
  // on them (empty if none).
  bool Holds = false;
  int DrawnWidth = 0;
  int DrawnHeight = 0;
  SDL_Rect DrawnField{};
  std::vector<SDL_Rect> Sent;   // the rectangles a draw drew
  std::vector<SDL_Rect> Parts;  // the rectangles of the field a draw stretched
};

}  // namespace zintel
