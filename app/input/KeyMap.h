#pragma once
// Turns the keys SDL reports into the virtual-key codes the game answers to.

#include <SDL_keyboard.h>

#include <cstdint>

namespace zintel {

// The game's code for a key, or 0 for a key the game ignores. A letter key that types a Latin
// letter on the keyboard's layout (QWERTY, AZERTY, QWERTZ, Dvorak...) is that letter, so P and S
// act whatever Shift or Caps Lock say; one whose layout puts a letter of another script there
// (Cyrillic, Greek, Hebrew, Arabic...) is the Latin letter at its place on a US keyboard, as
// Windows' key codes have it. So switching between a Latin and another layout while playing
// never loses P or S.
int16_t VirtualKeyOf(const SDL_Keysym& Key);
// The modifier mask that goes with a key: 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftMaskOf(Uint16 Modifiers);

}  // namespace zintel
