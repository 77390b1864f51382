#pragma once
// The labels' font: Terminus's 8 x 16 bitmap strike through SDL2_ttf, which draws each line of
// a caption in the green of the balls. Both ways of putting the labels on the window take their
// letters and their cell from here.
//
// On a desktop drawn at a scale of s screen pixels to its logical pixel, the letters are s times
// as large: Terminus's own strike of that size where it has one (16 x 32 at 2), else the 8 x 16
// letters with each pixel repeated s times each way. Either way a cell is exactly s times the
// 8 x 16 one, so a label wraps and clips its lines as it does at 1.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "app/SdlHandles.h"

namespace zintel {

// SDL_ttf takes the size of a bitmap-only font as the number of its strike: 2 is the 8 x 16 one.
inline constexpr int LabelFontStrike = 2;

// The number of Terminus's strike whose lines are Height pixels high, or -1 if it has none.
int TerminusStrikeOfHeight(int Height);

class LabelFont {
 public:
  // Scale: screen pixels to one of the desktop's logical pixels. Throws StartError when the font
  // will not open.
  explicit LabelFont(int Scale = 1);
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;
  ~LabelFont();

  // The cell in logical pixels, whatever the scale: what a label's lines are laid out by.
  int CharWidth() const { return CellWidth; }
  int LineHeight() const { return CellHeight; }
  int Scale() const { return Times; }

  // One line of text in screen pixels: an 8-bit surface whose letters are the labels' green and
  // whose background is its colour key, so only the letters cover what lies under them. Null if
  // it will not render.
  SdlHandle<SDL_Surface> Render(const std::string& Text) const;

 private:
  SdlHandle<TTF_Font> Font;
  int CellWidth = 0;
  int CellHeight = 0;
  int Times = 1;
  // How many times each of the font's pixels is repeated each way: 1 when its strike already has
  // the scale's size.
  int Repeat = 1;
};

}  // namespace zintel
