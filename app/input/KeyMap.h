#pragma once
// Turns the keys SDL reports into the virtual-key codes the game answers to.

#include <SDL_keyboard.h>

#include <cstdint>

namespace zintel {

// The game's code for a key, or 0 for a key the game ignores. Letters are matched by what the
// key types on the keyboard's layout, so P and S act whatever Shift or Caps Lock say.
int16_t VirtualKeyOf(SDL_Keycode Key);
// The modifier mask that goes with a key: 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftMaskOf(Uint16 Modifiers);

}  // namespace zintel
