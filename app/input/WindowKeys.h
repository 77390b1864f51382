#pragma once
// The window's own keys, which the window layer answers itself and the game never hears:
// F11 and Alt+Enter switch between covering the screen and a window.

#include <SDL_keyboard.h>

namespace zintel {

inline bool SwitchesWindowMode(const SDL_Keysym& Key) {
  const bool Enter = Key.sym == SDLK_RETURN || Key.sym == SDLK_KP_ENTER;
  return Key.sym == SDLK_F11 || (Enter && (Key.mod & KMOD_ALT) != 0);
}

}  // namespace zintel
