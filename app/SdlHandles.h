#pragma once
// Owning handles for what SDL and SDL_ttf hand out, so each is given back exactly once.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace zintel {

struct SdlRelease {
  void operator()(SDL_Window* W) const { SDL_DestroyWindow(W); }
  void operator()(SDL_Renderer* R) const { SDL_DestroyRenderer(R); }
  void operator()(SDL_Texture* T) const { SDL_DestroyTexture(T); }
  void operator()(SDL_Surface* S) const { SDL_FreeSurface(S); }
  void operator()(TTF_Font* F) const { TTF_CloseFont(F); }
};

template <class T>
using SdlHandle = std::unique_ptr<T, SdlRelease>;

}  // namespace zintel
