#include "tests/e2e/TextMask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "tests/e2e/ScreenLayout.h"

namespace zintel::e2e {

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

TTF_Font* Terminus() {
  static TTF_Font* Font = [] {
    if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    // Strike 2 of the bitmap font is its 8 x 16 one.
    TTF_Font* F = TTF_OpenFont("/usr/share/fonts/opentype/terminus/terminus-normal.otb", 2);
    if (F == nullptr) throw std::runtime_error(TTF_GetError());
    return F;
  }();
  return Font;
}

}  // namespace

bool ShowsText(const Shot& S, int Left, int Top, const std::string& Text) {
  SDL_Surface* Glyphs = TTF_RenderUTF8_Solid(Terminus(), Text.c_str(), SDL_Color{255, 255, 255, 255});
  if (Glyphs == nullptr) throw std::runtime_error(TTF_GetError());
  if (Glyphs->w != CellWidth * static_cast<int>(Text.size()) || Glyphs->h != CellHeight) {
    SDL_FreeSurface(Glyphs);
    throw std::runtime_error("the font's cells are not 8 x 16");
  }
  bool Same = true;
  const auto* Rows = static_cast<const Uint8*>(Glyphs->pixels);
  for (int Y = 0; Y < Glyphs->h && Same; ++Y) {
    for (int X = 0; X < Glyphs->w && Same; ++X) {
      const bool Ink = Rows[static_cast<size_t>(Y) * static_cast<size_t>(Glyphs->pitch) + X] != 0;
      if (Left + X >= S.Width || Top + Y >= S.Height) {
        Same = false;
        break;
      }
      Same = S.At(Left + X, Top + Y) == (Ink ? BallGreen : Black);
    }
  }
  SDL_FreeSurface(Glyphs);
  return Same;
}

bool Blank(const Shot& S, int Left, int Top, int Count) {
  for (int Y = Top; Y < Top + CellHeight; ++Y) {
    for (int X = Left; X < Left + Count * CellWidth && X < S.Width; ++X) {
      if (S.At(X, Y) != Black) return false;
    }
  }
  return true;
}

}  // namespace zintel::e2e
