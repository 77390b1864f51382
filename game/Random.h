#pragma once
// The uniform draws that give the fifty balls their start. Seeded once from the clock by the
// window, or from a fixed seed by a test or a replay, so a whole game follows from its seed.

#include <cstdint>

namespace zintel {

class Random {
 public:
  explicit Random(int32_t Seed = 0);
  // A uniform number in [0, 1).
  double Next();

 private:
  uint64_t State;
};

}  // namespace zintel
