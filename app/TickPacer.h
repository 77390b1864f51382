#pragma once
// When the timer's next tick is due. Each tick falls due one period after the previous one was
// due, not after it ran, so late wake-ups never add up to a slower game. A tick that comes more
// than a whole period late starts the count afresh from its own moment: after a stall the game
// goes on with one tick, not with a burst of the ticks it missed.
//
// A tick may run up to Early before it is due, where waking exactly on time would cost more than
// the tick is worth (a page's timer counts whole milliseconds): the next one still falls due on
// the same grid, so the ticks come no faster on the whole.
//
// A deadline more than a period (and Early) ahead can only mean the clock went back: the ticks
// start afresh at once rather than wait for it.

#include <chrono>

namespace zintel {

class TickPacer {
 public:
  using Time = std::chrono::nanoseconds;  // on a monotonic clock

  TickPacer(Time Now, Time Period, Time Early = Time::zero()) : Period(Period), Early(Early), Next(Now + Period) {}

  Time Deadline() const { return Next; }
  Time EarlyBy() const { return Early; }
  bool Due(Time Now) { return Now >= (Next - Now > Period + Early ? Next = Now : Next) - Early; }
  // Call once a due tick has run, with the time it finished.
  void Ticked(Time Now) {
    Next += Period;
    if (Next <= Now) Next = Now + Period;
  }

 private:
  Time Period;
  Time Early;
  Time Next;
};

}  // namespace zintel
