#include "app/labels/LabelFont.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "app/Desktop.h"
#include "app/StartError.h"
#include "display/Labels.h"

namespace zintel {

namespace {

constexpr SDL_Color TextColour{static_cast<Uint8>(LabelColour & 0xFF), static_cast<Uint8>((LabelColour >> 8) & 0xFF),
                               static_cast<Uint8>((LabelColour >> 16) & 0xFF), 255};

// The line heights of Terminus's strikes, by number: 6 x 12, 8 x 14, 8 x 16, 10 x 18, 10 x 20,
// 11 x 22, 12 x 24, 14 x 28 and 16 x 32.
constexpr std::array<int, 9> TerminusHeights{12, 14, 16, 18, 20, 22, 24, 28, 32};

std::string Failure(const std::string& What) { return What + ": " + TTF_GetError(); }

SdlHandle<TTF_Font> OpenStrike(int Strike) {
  SDL_RWops* File = OpenLabelFontFile();
  // SDL_ttf closes the file itself, whether or not it opens the font.
  return SdlHandle<TTF_Font>(File == nullptr ? nullptr : TTF_OpenFontRW(File, 1, Strike));
}

// The font's cell: the advance of its letters and its line's height; 0 x 0 if it will not say.
std::array<int, 2> CellOf(TTF_Font* Font) {
  int Advance = 0;
  if (TTF_GlyphMetrics32(Font, 'M', nullptr, nullptr, nullptr, nullptr, &Advance) != 0 || Advance <= 0) return {0, 0};
  return {Advance, TTF_FontHeight(Font)};
}

// Line with every pixel repeated Times times each way, in the same palette and colour key.
SDL_Surface* Enlarged(const SDL_Surface* Line, int Times) {
  SDL_Surface* Large = SDL_CreateRGBSurfaceWithFormat(0, Line->w * Times, Line->h * Times, 8, SDL_PIXELFORMAT_INDEX8);
  if (Large == nullptr) return nullptr;
  Uint32 Key = 0;
  if (SDL_SetSurfacePalette(Large, Line->format->palette) != 0 ||
      (SDL_GetColorKey(const_cast<SDL_Surface*>(Line), &Key) == 0 && SDL_SetColorKey(Large, SDL_TRUE, Key) != 0)) {
    SDL_FreeSurface(Large);
    return nullptr;
  }
  const auto* From = static_cast<const Uint8*>(Line->pixels);
  auto* To = static_cast<Uint8*>(Large->pixels);
  for (int Y = 0; Y < Line->h; ++Y) {
    Uint8* Row = To + static_cast<ptrdiff_t>(Y) * Times * Large->pitch;
    const Uint8* Source = From + static_cast<ptrdiff_t>(Y) * Line->pitch;
    for (int X = 0; X < Line->w; ++X) std::memset(Row + static_cast<ptrdiff_t>(X) * Times, Source[X], Times);
    for (int Again = 1; Again < Times; ++Again)
      std::memcpy(Row + static_cast<ptrdiff_t>(Again) * Large->pitch, Row, Large->w);
  }
  return Large;
}

}  // namespace

int TerminusStrikeOfHeight(int Height) {
  for (size_t Strike = 0; Strike < TerminusHeights.size(); ++Strike) {
    if (TerminusHeights[Strike] == Height) return static_cast<int>(Strike);
  }
  return -1;
}

LabelFont::LabelFont(int Scale) : Times(Scale < 1 ? 1 : Scale) {
  if (TTF_Init() != 0) throw StartError(Failure("cannot start the font library"));
  Font = OpenStrike(LabelFontStrike);
  // The lines are laid out by the font's own cell, so another build of the font still wraps
  // and clips by what it really draws.
  const std::array<int, 2> Cell = Font ? CellOf(Font.get()) : std::array<int, 2>{0, 0};
  if (!Font || Cell[0] <= 0) {
    const std::string Message =
        Failure(std::string(Font ? "cannot measure the font " : "cannot open the font ") + LabelFontName());
    Font.reset();
    TTF_Quit();
    throw StartError(Message);
  }
  CellWidth = Cell[0];
  CellHeight = Cell[1];
  Repeat = Times;
  if (Times == 1) return;
  // The strike s times as tall, taken only if its cell is s times the small one's each way; any
  // other build of the font gets the small letters enlarged.
  const int Strike = TerminusStrikeOfHeight(CellHeight * Times);
  if (Strike < 0) return;
  SdlHandle<TTF_Font> Large = OpenStrike(Strike);
  if (Large && CellOf(Large.get()) == std::array<int, 2>{CellWidth * Times, CellHeight * Times}) {
    Font = std::move(Large);
    Repeat = 1;
  }
}

LabelFont::~LabelFont() {
  Font.reset();
  TTF_Quit();
}

SdlHandle<SDL_Surface> LabelFont::Render(const std::string& Text) const {
  // The solid renderer gives the exact green with no blending at the letters' edges.
  SdlHandle<SDL_Surface> Line(TTF_RenderUTF8_Solid(Font.get(), Text.c_str(), TextColour));
  if (!Line || Repeat == 1) return Line;
  return SdlHandle<SDL_Surface>(Enlarged(Line.get(), Repeat));
}

}  // namespace zintel
