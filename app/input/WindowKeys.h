#pragma once
// The window's own keys, which the window layer answers itself and the game never hears:
// F11 and Alt+Enter switch between covering the screen and a window; at the ending, Enter plays
// again (as a tap does, and a controller's south button).

#include <SDL_keyboard.h>

#include <string>

namespace zintel {

inline bool IsEnter(const SDL_Keysym& Key) { return Key.sym == SDLK_RETURN || Key.sym == SDLK_KP_ENTER; }

inline bool SwitchesWindowMode(const SDL_Keysym& Key) {
  return Key.sym == SDLK_F11 || (IsEnter(Key) && (Key.mod & KMOD_ALT) != 0);
}

// Enter with no Alt: Alt+Enter is the switch.
inline bool PlaysAgain(const SDL_Keysym& Key) { return IsEnter(Key) && (Key.mod & KMOD_ALT) == 0; }

// What the strip's free band says at the ending: the keys always, and the touch screen's and
// the controllers' words once a finger has touched the window or while a controller is plugged in.
inline std::string PlayAgainWords(bool Touched, bool Controller) {
  std::string Words = "Enter: play again   Esc: quit";
  if (Touched) Words += "\nTap: play again";
  if (Controller) Words += "\nA: play again   Back: quit";
  return Words;
}

}  // namespace zintel
