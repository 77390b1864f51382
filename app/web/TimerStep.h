#pragma once
// Whether the page's repeating timer still keeps step with the ticks' deadlines. The browser's
// repeating timer keeps to its own grid of whole intervals however late each call comes, as the
// deadlines do, and it stands as late as the one-shot timer that started it woke: a steady
// lateness that leaves the ticks evenly spaced. A busy page wakes late now and then on top of
// that, and starting the timer afresh then would only take on the lateness of a new one-shot (a
// slow phone would do it at nearly every tick). So the timer has come apart only when it wakes more
// than a quarter of an interval late at several ticks in a row (the page was kept busy just as it
// started), or wakes with no tick due that the tick before did not just take (a key's pass may
// take a tick a moment before the timer comes; a browser whose clock counts whole milliseconds
// may wake the game a little early).

#include <chrono>
#include <optional>

namespace zintel {

class TimerStep {
 public:
  using Time = std::chrono::nanoseconds;  // on the loop's clock

  // How many ticks in a row the timer may wake late and still be in step.
  static constexpr int LateTicksInStep = 3;

  // The repeating timer has been started afresh.
  void Started() { LateTicks = 0; }

  // After a pass the repeating timer woke at Woke, with the deadline before the pass and after
  // it (a tick ran if they differ): whether the timer is still in step with the deadlines.
  bool KeptAfter(std::optional<Time> Before, Time Woke, Time Next, Time Period) {
    if (!Before) return false;
    const Time InStep = Period / 4;
    if (Next != *Before) {
      LateTicks = Woke - *Before <= InStep ? 0 : LateTicks + 1;
      return LateTicks <= LateTicksInStep;
    }
    return Next - Woke > Period - InStep;
  }

 private:
  int LateTicks = 0;  // the ticks in a row the timer woke late
};

}  // namespace zintel
