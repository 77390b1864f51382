#include "tests/e2e/TextMask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "tests/e2e/ScreenLayout.h"

namespace zintel::e2e {

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

// Strike 2 of the bitmap font is its 8 x 16 one, strike 8 its 16 x 32 one.
TTF_Font* Terminus(int Scale) {
  static TTF_Font* Small = nullptr;
  static TTF_Font* Large = nullptr;
  if (Scale != 1 && Scale != 2) throw std::runtime_error("Terminus has no strike for that scale");
  TTF_Font*& Font = Scale == 1 ? Small : Large;
  if (Font == nullptr) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    Font = TTF_OpenFont("/usr/share/fonts/opentype/terminus/terminus-normal.otb", Scale == 1 ? 2 : 8);
    if (Font == nullptr) throw std::runtime_error(TTF_GetError());
  }
  return Font;
}

}  // namespace

bool ShowsText(const Shot& S, int Left, int Top, const std::string& Text, int Scale) {
  SDL_Surface* Glyphs = TTF_RenderUTF8_Solid(Terminus(Scale), Text.c_str(), SDL_Color{255, 255, 255, 255});
  if (Glyphs == nullptr) throw std::runtime_error(TTF_GetError());
  if (Glyphs->w != CellWidth * Scale * static_cast<int>(Text.size()) || Glyphs->h != CellHeight * Scale) {
    SDL_FreeSurface(Glyphs);
    throw std::runtime_error("the font's cells are not the scale's");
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

bool Blank(const Shot& S, int Left, int Top, int Count, int Scale) {
  for (int Y = Top; Y < Top + CellHeight * Scale; ++Y) {
    for (int X = Left; X < Left + Count * CellWidth * Scale && X < S.Width; ++X) {
      if (S.At(X, Y) != Black) return false;
    }
  }
  return true;
}

}  // namespace zintel::e2e
