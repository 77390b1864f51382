// Says the desktop's scale as the game reads it on Windows, for a window on the first screen, on
// standard error (where the Wine tests read it): a program carrying zintel.exe's own manifest,
// so Windows treats it as it treats the game.

#include <SDL.h>

#include <cstdio>

#include "app/Desktop.h"

int main() {
  const zintel::DesktopSession Session;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, zintel::VideoDrivers());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* Window = SDL_CreateWindow("Zintel scale", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  if (Window == nullptr) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  std::fprintf(stderr, "%d\n", zintel::DesktopScale(Window));
  SDL_DestroyWindow(Window);
  SDL_Quit();
  return 0;
}
