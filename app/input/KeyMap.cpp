#include "app/input/KeyMap.h"

#include "app/input/KeyCodes.h"

namespace zintel {

int16_t VirtualKeyOf(SDL_Keycode Key) {
  // SDL names a letter key by its lower-case letter, with or without Shift or Caps Lock.
  switch (Key) {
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
    case SDLK_p:
      return KeyP;
    case SDLK_s:
      return KeyS;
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
