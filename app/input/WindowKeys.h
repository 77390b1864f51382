#pragma once
// The window's own keys, which the window layer answers itself and the game never hears:
// F11 and Alt+Enter switch between covering the screen and a window; at the ending, Enter plays
// again (as a tap does, and a controller's south button). Which keys they are is the window
// system's to say (LoopEvent::WindowKey); what the band says of them is here.

#include <string>

namespace zintel {

// What the strip's free band says at the ending: the keys always, and the touch screen's and
// the controllers' words once a finger has touched the window or while a controller is plugged in.
inline std::string PlayAgainWords(bool Touched, bool Controller) {
  std::string Words = "Enter: play again   Esc: quit";
  if (Touched) Words += "\nTap: play again";
  if (Controller) Words += "\nA: play again   Back: quit";
  return Words;
}

}  // namespace zintel
