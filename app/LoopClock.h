#pragma once
// The clock the loop keeps its ticks, its controllers' and fingers' presses and its focus grace
// by. The game runs on the monotonic clock (SteadyClock); a test hands the loop one it sets
// itself, and so tells the loop exactly when each thing happened.

#include "app/TickPacer.h"

namespace zintel {

class LoopClock {
 public:
  LoopClock() = default;
  LoopClock(const LoopClock&) = delete;
  LoopClock& operator=(const LoopClock&) = delete;
  virtual ~LoopClock() = default;
  virtual TickPacer::Time Now() const = 0;
};

// The time on the monotonic clock.
TickPacer::Time LoopNow();

class SteadyClock final : public LoopClock {
 public:
  TickPacer::Time Now() const override { return LoopNow(); }
};

// The one monotonic clock, for whoever has none of its own to hand the loop.
const LoopClock& MonotonicClock();

}  // namespace zintel
