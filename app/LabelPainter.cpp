#include "app/LabelPainter.h"

#include <cstddef>

#include "app/StartError.h"
#include "display/Canvas.h"

namespace zintel {

namespace {

constexpr SDL_Color TextColour{static_cast<Uint8>(LabelColour & 0xFF), static_cast<Uint8>((LabelColour >> 8) & 0xFF),
                               static_cast<Uint8>((LabelColour >> 16) & 0xFF), 255};

std::string Failure(const std::string& What) { return What + ": " + TTF_GetError(); }

}  // namespace

LabelPainter::LabelPainter(SDL_Renderer* Renderer) : Renderer(Renderer) {
  if (TTF_Init() != 0) throw StartError(Failure("cannot start the font library"));
  Font.reset(TTF_OpenFont(LabelFontFile, LabelFontStrike));
  if (!Font) {
    const std::string Message = Failure(std::string("cannot open the font ") + LabelFontFile);
    TTF_Quit();
    throw StartError(Message);
  }
  // The lines are laid out by the font's own cell, so another build of the font still wraps
  // and clips by what it really draws.
  int Advance = 0;
  if (TTF_GlyphMetrics32(Font.get(), 'M', nullptr, nullptr, nullptr, nullptr, &Advance) != 0 || Advance <= 0) {
    const std::string Message = Failure(std::string("cannot measure the font ") + LabelFontFile);
    Font.reset();
    TTF_Quit();
    throw StartError(Message);
  }
  CellWidth = Advance;
  CellHeight = TTF_FontHeight(Font.get());
}

LabelPainter::~LabelPainter() {
  for (Rendered& R : Cache) R.Lines.clear();
  Font.reset();
  TTF_Quit();
}

void LabelPainter::Render(Rendered& Into, const Label& L) {
  Into.Caption = L.Caption;
  Into.Width = L.Width;
  Into.Height = L.Height;
  Into.Lines.clear();
  for (const std::string& Text : ShownLines(L, CellWidth, CellHeight)) {
    // The solid renderer gives the exact green with no blending at the letters' edges.
    const SdlHandle<SDL_Surface> Surface(TTF_RenderUTF8_Solid(Font.get(), Text.c_str(), TextColour));
    Line Made;
    if (Surface) {
      Made.Texture.reset(SDL_CreateTextureFromSurface(Renderer, Surface.get()));
      Made.Width = Surface->w;
      Made.Height = Surface->h;
    }
    // A line that will not render stays an empty slot, so the lines under it keep their places.
    Into.Lines.push_back(std::move(Made));
  }
}

void LabelPainter::Draw(const LabelSet& Labels) {
  const auto All = Labels.All();
  for (size_t I = 0; I < All.size(); ++I) {
    const Label& L = *All[I];
    if (!L.Visible) continue;
    Rendered& R = Cache[I];
    if (R.Caption != L.Caption || R.Width != L.Width || R.Height != L.Height) Render(R, L);
    const int Left = RoundHalfEven(L.Left / static_cast<double>(TwipsPerPixel));
    const int Top = RoundHalfEven(L.Top / static_cast<double>(TwipsPerPixel));
    for (size_t N = 0; N < R.Lines.size(); ++N) {
      const Line& Shown = R.Lines[N];
      if (!Shown.Texture) continue;
      const SDL_Rect To{Left, Top + static_cast<int>(N) * CellHeight, Shown.Width, Shown.Height};
      SDL_RenderCopy(Renderer, Shown.Texture.get(), nullptr, &To);
    }
  }
}

}  // namespace zintel
