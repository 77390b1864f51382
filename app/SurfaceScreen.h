#pragma once
// The window drawn in its own pixels, with no renderer: where there is no graphics card this
// costs the processor least. The canvas is stretched straight into the window's surface and the
// labels copied over it. The window keeps its pixels from one draw to the next, so a tick
// stretches and sends the X server only what it changed: the runs of canvas pixels that differ
// from the last picture's (see ChangedParts.h), and a label's lines when they changed. The rest
// of the window is drawn black, and everything sent, when the window is shown, uncovered or
// resized, or the field moves.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/ChangedParts.h"
#include "app/LabelSurfaces.h"
#include "app/SurfaceStretch.h"
#include "app/WindowScreen.h"

namespace zintel {

class SurfaceScreen final : public WindowScreen {
 public:
  // Labels and canvas pixels drawn Scale times as large. Throws StartError when the window has no
  // surface to draw in or the labels' font will not open.
  explicit SurfaceScreen(SDL_Window* Window, int Scale = 1);

  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  void Repaint(const LabelSet& Labels) override;

 private:
  void Draw(const LabelSet& Labels, bool Whole);
  // Stretches the picture over the field: only what Runs shows, or all of it.
  void DrawField(SDL_Surface* Pixels, const SDL_Rect& Field, Uint32 Black, bool OnlyChanged);
  static void FillAround(SDL_Surface* Pixels, const SDL_Rect& Field, Uint32 Black);

  SDL_Window* Window;
  LabelSurfaces Painter;
  int Block;  // window pixels to a logical pixel each way
  SurfaceStretch Stretch;
  // The last picture presented, kept as it came so a repaint can show it again.
  std::vector<int32_t> Picture;
  int PictureWidth = 0;
  SDL_Rect From{};
  SDL_Rect To{};
  bool HasPicture = false;
  // Where Picture differs from the picture presented before it, when laid out the same: only
  // that needs drawing again on a window that still shows that one. AllChanged when not.
  std::vector<SDL_Rect> Runs;
  bool AllChanged = true;
  StretchMap Map;          // where Runs show
  bool FieldLost = false;  // the field shows black, not the picture: it could not be drawn
  // What the window's pixels hold: which surface they are, and where the field is on it (empty
  // if none).
  SDL_Surface* Drawn = nullptr;
  int DrawnWidth = 0;
  int DrawnHeight = 0;
  SDL_Rect DrawnField{};
  std::vector<SDL_Rect> Sent;   // the rectangles a draw sends to the screen
  std::vector<SDL_Rect> Parts;  // the rectangles of the field a draw stretched
};

}  // namespace zintel
