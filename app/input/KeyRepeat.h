#pragma once
// The presses a controller's held inputs make, and when: a controller says only that a button
// went down or up, and the game wants the presses a keyboard would give for the same hands.
//
// A key is held while anything holds it (a D-pad and a stick, two controllers); it presses once
// when it is first held and, if it is one that repeats, again after the pace's delay and then at
// its interval, as a held arrow key does. Only the repeating key pressed last repeats, as on a
// keyboard. However its holders chatter, a key never presses sooner than one interval after its
// last press: a press that comes sooner is put off to that moment, not lost, and the presses
// that come while one is put off are that one. So no controller, however it misbehaves, presses
// more often than a held key repeats.
//
// Nothing here reads a clock: every call says what time it is on the loop's clock, and a press
// falls due at its own moment however late the loop asks, so none is lost to a late loop.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace zintel {

// How a held key repeats on the system the game runs on.
struct RepeatPace {
  std::chrono::nanoseconds Delay;     // from the first press to the second
  std::chrono::nanoseconds Interval;  // between the later ones
};

// Where the system does not say: half a second, then thirty a second.
inline constexpr RepeatPace UsualRepeatPace{std::chrono::milliseconds(500),
                                            std::chrono::nanoseconds(std::chrono::seconds(1)) / 30};

// What holds a key: one input of one controller.
struct Holder {
  int32_t Pad;    // the controller, as the window system numbers it while it is plugged in
  int32_t Input;  // which of its inputs
  bool operator==(const Holder&) const = default;
};

class KeyRepeat {
 public:
  using Time = std::chrono::nanoseconds;  // on the loop's monotonic clock

  explicit KeyRepeat(RepeatPace Pace) : Pace(Pace) {}

  // Who starts holding Key; Repeats says whether Key repeats while held. Holding what is already
  // held changes nothing.
  void Hold(int16_t Key, bool Repeats, Holder Who, Time Now);
  void Release(int16_t Key, Holder Who, Time Now);
  // Everything Pad holds is let go: the controller is gone.
  void ReleasePad(int32_t Pad, Time Now);

  // The presses due by Now, in the order they fell due, each handed over once.
  std::vector<int16_t> TakeDue(Time Now);

 private:
  struct Key {
    int16_t Code;
    bool Repeats;
    std::vector<Holder> Holders;
    std::optional<Time> LastPress;
    std::optional<Time> Next;  // the next press, when one is due
    bool NextIsRepeat = false;
  };

  Key& Find(int16_t Code, bool Repeats);
  // Settles every press due by Now into Ready.
  void Advance(Time Now);
  void LetGo(Key& K, Holder Who);

  RepeatPace Pace;
  std::vector<Key> Keys;
  std::vector<int16_t> Ready;
  // The repeating key pressed last, the only one that repeats.
  std::optional<int16_t> Repeating;
};

}  // namespace zintel
