#include "app/screen/SurfaceScreen.h"

#include <string>

#include "app/StartError.h"

namespace zintel {

namespace {

// The window has its pixels from its start, so one that cannot have them fails there, before
// anything else is made for it.
SDL_Window* WithSurface(SDL_Window* Window) {
  if (SDL_GetWindowSurface(Window) == nullptr) {
    throw StartError(std::string("cannot draw on the window: ") + SDL_GetError());
  }
  return Window;
}

}  // namespace

SurfaceScreen::SurfaceScreen(SDL_Window* Window, int Scale) : Window(WithSurface(Window)), Paint(Scale) {}

void SurfaceScreen::Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) {
  Paint.Take(Source, From, To);
  Draw(Labels, false);
}

void SurfaceScreen::Repaint(const LabelSet& Labels) { Draw(Labels, true); }

void SurfaceScreen::Refit(PixelRect To, const LabelSet& Labels) {
  Paint.Refit(To);
  Draw(Labels, true);
}

void SurfaceScreen::Draw(const LabelSet& Labels, bool Whole) {
  // Asked for on every draw: after a new size SDL gives the window new pixels, and this is how
  // they are had.
  SDL_Surface* Pixels = SDL_GetWindowSurface(Window);
  if (Pixels == nullptr) {
    Paint.Missed();  // this picture never reached the window
    return;
  }
  const bool All = Paint.Draw(Pixels, Labels, Whole || Pixels != Drawn);
  Drawn = Pixels;
  const std::vector<SDL_Rect>& Sent = Paint.Drawn();
  if (All) {
    SDL_UpdateWindowSurface(Window);
  } else if (!Sent.empty()) {
    SDL_UpdateWindowSurfaceRects(Window, Sent.data(), static_cast<int>(Sent.size()));
  }
}

}  // namespace zintel
