#include "app/LoopClock.h"

namespace zintel {

TickPacer::Time LoopNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

const LoopClock& MonotonicClock() {
  static const SteadyClock Clock;
  return Clock;
}

}  // namespace zintel
