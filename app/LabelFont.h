#pragma once
// The labels' font: Terminus's 8 x 16 bitmap strike through SDL2_ttf, which draws each line of
// a caption in the green of the balls. Both ways of putting the labels on the window take their
// letters and their cell from here.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "app/SdlHandles.h"

namespace zintel {

// SDL_ttf takes the size of a bitmap-only font as the number of its strike: 2 is the 8 x 16 one.
inline constexpr int LabelFontStrike = 2;

class LabelFont {
 public:
  // Throws StartError when the font will not open.
  LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;
  ~LabelFont();

  int CharWidth() const { return CellWidth; }
  int LineHeight() const { return CellHeight; }

  // One line of text: an 8-bit surface whose letters are the labels' green and whose background
  // is its colour key, so only the letters cover what lies under them. Null if it will not render.
  SdlHandle<SDL_Surface> Render(const std::string& Text) const;

 private:
  SdlHandle<TTF_Font> Font;
  int CellWidth = 0;
  int CellHeight = 0;
};

}  // namespace zintel
