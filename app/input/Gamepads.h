#pragma once
// The player's controllers, through SDL's game controller layer, as the keys they stand for:
// the D-pad's left and right and the left stick past a quarter of its travel are Left and Right,
// repeating while held as the system repeats a held arrow key; Start is P, Back is Esc, the north
// face button is S. Controllers are taken up as they are plugged in, and one pulled out lets go
// of whatever it held. The presses come out of KeyRepeat, so the game hears them exactly as it
// hears keys, and no controller presses faster than a held key repeats.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/input/KeyRepeat.h"

namespace zintel {

class Gamepads {
 public:
  using Time = KeyRepeat::Time;

  // Starts SDL's controller layer; without one (a browser with no gamepad interface) the game
  // simply has no controllers.
  explicit Gamepads(RepeatPace Pace);
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Reads the controllers afresh, into SDL's events: once a pass of the loop, before its events.
  void Update();
  // A controller's event (added, removed, a button, an axis), at Now on the loop's clock.
  void Handle(const SDL_Event& E, Time Now);
  // Every controller lets go of whatever it holds, as if each button and stick were let go at
  // Now: the window has lost the player's hands, and SDL says nothing of controllers till it
  // has them back.
  void LetGo(Time Now);
  // Whether a controller is plugged in.
  bool Any() const { return !Pads.empty(); }
  // The presses due by Now, in order.
  std::vector<int16_t> TakeDue(Time Now) { return Repeat.TakeDue(Now); }

 private:
  struct Pad {
    SDL_JoystickID Id;
    SDL_GameController* Controller;
    int Stick;  // StickSide's last answer
  };

  Pad* Find(SDL_JoystickID Id);
  void Add(int DeviceIndex);
  void Remove(SDL_JoystickID Id, Time Now);
  void Button(SDL_JoystickID Id, Uint8 Which, bool Down, Time Now);
  void Axis(SDL_JoystickID Id, Uint8 Which, int Value, Time Now);

  bool Started = false;
  std::vector<Pad> Pads;
  KeyRepeat Repeat;
};

}  // namespace zintel
