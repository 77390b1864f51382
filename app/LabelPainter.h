#pragma once
// Draws the seven labels onto the window in the game's monospaced bitmap font: each label's
// caption broken into the lines that fit its box, in the green of the balls, with the window's
// background showing between the letters. A caption's lines are rendered once and kept until
// the caption changes, so a tick that changes no text draws only ready-made textures.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <string>
#include <vector>

#include "app/SdlHandles.h"
#include "display/Labels.h"

namespace zintel {

// Terminus, from Debian's fonts-terminus-otb: a bitmap font with 8-pixel-wide characters.
inline constexpr const char* LabelFontFile = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
// SDL_ttf takes the size of a bitmap-only font as the number of its strike: 2 is the 8 x 16 one.
inline constexpr int LabelFontStrike = 2;

class LabelPainter {
 public:
  // Throws StartError when the font will not open.
  explicit LabelPainter(SDL_Renderer* Renderer);
  LabelPainter(const LabelPainter&) = delete;
  LabelPainter& operator=(const LabelPainter&) = delete;
  ~LabelPainter();

  void Draw(const LabelSet& Labels);

  int CharWidth() const { return CellWidth; }
  int LineHeight() const { return CellHeight; }

 private:
  struct Line {
    SdlHandle<SDL_Texture> Texture;
    int Width = 0;
    int Height = 0;
  };
  struct Rendered {
    std::string Caption;
    int Width = -1;
    int Height = -1;
    std::vector<Line> Lines;
  };

  void Render(Rendered& Into, const Label& L);

  SDL_Renderer* Renderer;
  SdlHandle<TTF_Font> Font;
  int CellWidth = 0;
  int CellHeight = 0;
  std::array<Rendered, 7> Cache;
};

}  // namespace zintel
