#pragma once
// How long a game has gone on, as the band says it: minutes and seconds, "m:ss", of its ticks at
// the interval they ran at.

#include <cstdint>
#include <string>

namespace zintel {

inline std::string PlayedTime(int64_t Ticks, int IntervalMilliseconds) {
  const int64_t Seconds = Ticks * IntervalMilliseconds / 1000;
  const int64_t Rest = Seconds % 60;
  return std::to_string(Seconds / 60) + (Rest < 10 ? ":0" : ":") + std::to_string(Rest);
}

}  // namespace zintel
