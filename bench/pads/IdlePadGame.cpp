// The real game, as the zintel executable plays it, with PADS of SDL's virtual controllers
// plugged in before it starts and never touched: what a controller lying on the table costs the
// game. With 0 it is the game alone, built the same way, for bench/pads/run to set beside it.
//   zintel_idle_pad_game PADS

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "assets/Pictures.h"

int main(int Argc, char** Argv) {
  const int Pads = Argc == 2 ? std::atoi(Argv[1]) : -1;
  if (Pads < 0 || Pads > 4) {
    std::fprintf(stderr, "usage: zintel_idle_pad_game PADS (0 to 4)\n");
    return 2;
  }
  try {
    zintel::PictureSet Pictures = zintel::LoadPictures();
    const zintel::IconImage Icon = zintel::LoadIcon();
    zintel::SdlPlatform Screen(Icon);
    // The controllers' own hold on SDL's joysticks, so that they are there before the game looks.
    if (Pads > 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) throw std::runtime_error(SDL_GetError());
    for (int I = 0; I < Pads; ++I) {
      SDL_VirtualJoystickDesc D{};
      D.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      D.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      D.naxes = SDL_CONTROLLER_AXIS_MAX;
      D.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      D.name = "Zintel idle pad";
      if (SDL_JoystickAttachVirtualEx(&D) < 0) throw std::runtime_error(SDL_GetError());
    }
    zintel::Form1 Form(Screen, std::move(Pictures));
    zintel::RunGame(Form, Screen);
    if (Pads > 0) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_idle_pad_game: %s\n", E.what());
    return 1;
  }
  return 0;
}
