#pragma once
// Touch play, as the presses the keys give. A lone finger on the field steers: while it is down
// the paddle gets Left or Right presses towards the finger's column at a held arrow key's pace, 30
// a second, until the paddle's centre is under the finger; the finger moving moves the target, and
// lifting it stops the presses. A lone finger coming down on the label strip is P.
//
// Whatever goes wrong with a touch stops the paddle and leaves nothing behind: a second finger
// (the paddle stops until every finger is lifted), a finger leaving the window, a cancelled touch
// (the window system reports it as a lifted finger), and the window changing under a finger.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/TickPacer.h"
#include "game/GameState.h"

namespace zintel {

// Where the field and the label strip lie on the window, in the window's own pixels, as the
// picture is stretched there (display/Presentation).
struct TouchField {
  int Width = 0;  // the whole window
  int Height = 0;
  int FieldWidth = 0;  // the field, from the window's left edge; the label strip lies right of it
  int Columns = 0;     // the canvas's columns stretched over the field
  int Block = 1;       // window pixels to a logical pixel each way
};

class TouchSteer {
 public:
  using Time = TickPacer::Time;
  // The pace of a held arrow key.
  static constexpr Time Repeat = std::chrono::nanoseconds(1'000'000'000 / 30);

  // A finger came down at (X, Y), window pixels. Gives P for a lone finger on the strip, else 0.
  int16_t Down(int64_t Finger, double X, double Y, const TouchField& Field, Time Now);
  void Move(int64_t Finger, double X, double Y, const TouchField& Field);
  void Up(int64_t Finger);
  // The window changed under the fingers (its size, or it went out of sight): the paddle stops,
  // and the fingers still down are forgotten, so that none can stick.
  void Stop();

  // The press due at Now towards the finger: Left, Right, or 0 when none is due (no finger
  // steers, the paddle's centre is under it, or the last press was less than Repeat ago).
  int16_t Due(Time Now, const GameState& S);
  bool Steering() const { return Steerer.has_value(); }

 private:
  std::vector<int64_t> Fingers;    // every finger down, steering or not
  std::optional<int64_t> Steerer;  // the one finger that steers
  int Column = 0;                  // the canvas column under it
  TickPacer Pacer{Time{}, Repeat};
};

}  // namespace zintel
