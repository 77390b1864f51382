#include "app/LabelFont.h"

#include "app/Desktop.h"
#include "app/StartError.h"
#include "display/Labels.h"

namespace zintel {

namespace {

constexpr SDL_Color TextColour{static_cast<Uint8>(LabelColour & 0xFF), static_cast<Uint8>((LabelColour >> 8) & 0xFF),
                               static_cast<Uint8>((LabelColour >> 16) & 0xFF), 255};

std::string Failure(const std::string& What) { return What + ": " + TTF_GetError(); }

}  // namespace

LabelFont::LabelFont() {
  if (TTF_Init() != 0) throw StartError(Failure("cannot start the font library"));
  SDL_RWops* File = OpenLabelFontFile();
  // SDL_ttf closes the file itself, whether or not it opens the font.
  if (File != nullptr) Font.reset(TTF_OpenFontRW(File, 1, LabelFontStrike));
  if (!Font) {
    const std::string Message = Failure(std::string("cannot open the font ") + LabelFontName());
    TTF_Quit();
    throw StartError(Message);
  }
  // The lines are laid out by the font's own cell, so another build of the font still wraps
  // and clips by what it really draws.
  int Advance = 0;
  if (TTF_GlyphMetrics32(Font.get(), 'M', nullptr, nullptr, nullptr, nullptr, &Advance) != 0 || Advance <= 0) {
    const std::string Message = Failure(std::string("cannot measure the font ") + LabelFontName());
    Font.reset();
    TTF_Quit();
    throw StartError(Message);
  }
  CellWidth = Advance;
  CellHeight = TTF_FontHeight(Font.get());
}

LabelFont::~LabelFont() {
  Font.reset();
  TTF_Quit();
}

SdlHandle<SDL_Surface> LabelFont::Render(const std::string& Text) const {
  // The solid renderer gives the exact green with no blending at the letters' edges.
  return SdlHandle<SDL_Surface>(TTF_RenderUTF8_Solid(Font.get(), Text.c_str(), TextColour));
}

}  // namespace zintel
