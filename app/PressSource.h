#pragma once
// One more source of presses for the loop, beside the keys, the fingers and the controllers: it
// hands the window object presses of its own before each tick, and sees each of the player's
// presses first. A replay on screen is one (ReplayShow).

#include <cstdint>
#include <string>

#include "app/LoopClock.h"

namespace zintel {

class Form1;

class PressSource {
 public:
  PressSource() = default;
  PressSource(const PressSource&) = delete;
  PressSource& operator=(const PressSource&) = delete;
  virtual ~PressSource() = default;

  // A press of the player's, before the game hears it: true when the source keeps it for itself.
  virtual bool Takes(int16_t KeyCode, Form1& Form) = 0;
  // At the timer's tick, Count ticks having run at it already: hands the window object the
  // presses due before the next tick, and says whether that tick runs now. Clock is the loop's.
  virtual bool BeforeTick(Form1& Form, int Count, const LoopClock& Clock) = 0;
  // The player has left the window: the source pauses what it plays, as P pauses a game, and
  // says whether it holds the game itself (the game must then hear nothing of the leaving).
  virtual bool Hold() = 0;
  // What the strip's free band says of it, or nothing: at most Room lines, the most needed first.
  virtual std::string BandWords(int Room) const = 0;
  // What the band adds, before how to play again, when the game shows its ending.
  virtual std::string EndingWords() const { return ""; }
  // The window's game is the source's no longer: a new game begins in it. Whatever the source
  // still owes the game it played goes now.
  virtual void LetGo(Form1& /*Form*/) {}
};

}  // namespace zintel
