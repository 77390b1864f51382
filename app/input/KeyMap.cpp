#include "app/input/KeyMap.h"

#include "app/input/KeyCodes.h"

namespace zintel {

namespace {

// The letter a key is, lower case, by the rule above; 0 for a key that is no letter.
SDL_Keycode LetterOf(const SDL_Keysym& Key) {
  // SDL names a Latin letter key by its lower-case letter, with or without Shift or Caps Lock.
  if (Key.sym >= SDLK_a && Key.sym <= SDLK_z) return Key.sym;
  // A letter of another script comes as its own character, beyond ASCII; a key that types none
  // comes as nothing. The scancode is the key's place, named by the US keyboard's letter there.
  // A key that types ASCII that is no letter (Dvorak's ' where Q is) is no letter key.
  const bool Latin = Key.sym > SDLK_UNKNOWN && Key.sym < 0x80;
  if (!Latin && Key.scancode >= SDL_SCANCODE_A && Key.scancode <= SDL_SCANCODE_Z) {
    return SDLK_a + (Key.scancode - SDL_SCANCODE_A);
  }
  return 0;
}

}  // namespace

int16_t VirtualKeyOf(const SDL_Keysym& Key) {
  switch (LetterOf(Key)) {
    case SDLK_p:
      return KeyP;
    case SDLK_s:
      return KeyS;
    default:
      break;
  }
  switch (Key.sym) {
    case SDLK_LEFT:
      return KeyLeft;
    case SDLK_RIGHT:
      return KeyRight;
    case SDLK_UP:
      return KeyUp;
    case SDLK_DOWN:
      return KeyDown;
    case SDLK_ESCAPE:
      return KeyEscape;
    case SDLK_PAGEUP:
      return KeyPageUp;
    case SDLK_PAGEDOWN:
      return KeyPageDown;
    case SDLK_HOME:
      return KeyHome;
    case SDLK_END:
      return KeyEnd;
    default:
      return 0;
  }
}

int16_t ShiftMaskOf(Uint16 Modifiers) {
  int16_t Mask = 0;
  if ((Modifiers & KMOD_SHIFT) != 0) Mask |= 1;
  if ((Modifiers & KMOD_CTRL) != 0) Mask |= 2;
  if ((Modifiers & KMOD_ALT) != 0) Mask |= 4;
  return Mask;
}

}  // namespace zintel
