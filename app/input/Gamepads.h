#pragma once
// The player's controllers as the keys they stand for: the D-pad's left and right and the left
// stick past a quarter of its travel are Left and Right, repeating while held as the system
// repeats a held arrow key; Start is P, Back is Esc, the north face button is S. Controllers are
// taken up as they are plugged in, and one pulled out lets go of whatever it held. The presses
// come out of KeyRepeat, so the game hears them exactly as it hears keys, and no controller
// presses faster than a held key repeats. What the window system says of its controllers reaches
// here as the loop's events (LoopEvent), its own layer kept in its own room (SdlInput).

#include <cstdint>
#include <vector>

#include "app/LoopEvent.h"
#include "app/input/KeyRepeat.h"

namespace zintel {

class Gamepads {
 public:
  using Time = KeyRepeat::Time;

  explicit Gamepads(RepeatPace Pace) : Repeat(Pace) {}

  // A controller's event (added, removed, a button, the stick), at Now on the loop's clock.
  void Handle(const LoopEvent& E, Time Now);
  // Every controller lets go of whatever it holds, as if each button and stick were let go at
  // Now: the window has lost the player's hands, and the window system says nothing of
  // controllers till it has them back.
  void LetGo(Time Now);
  // Whether a controller is plugged in.
  bool Any() const { return !Pads.empty(); }
  // The presses due by Now, in order.
  std::vector<int16_t> TakeDue(Time Now) { return Repeat.TakeDue(Now); }

 private:
  struct Pad {
    int32_t Id;
    int Stick;  // StickSide's last answer
  };

  Pad* Find(int32_t Id);
  void Remove(int32_t Id, Time Now);
  void Button(int32_t Id, LoopEvent::Button Which, bool Down, Time Now);
  void Axis(int32_t Id, int Value, Time Now);

  std::vector<Pad> Pads;
  KeyRepeat Repeat;
};

}  // namespace zintel
