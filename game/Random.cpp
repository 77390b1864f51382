#include "game/Random.h"

namespace zintel {

Random::Random(int32_t Seed) : State(static_cast<uint64_t>(static_cast<int64_t>(Seed))) {}

double Random::Next() {
  // SplitMix64: small, fast, and the same numbers on every compiler and library.
  State += 0x9E3779B97F4A7C15ULL;
  uint64_t Z = State;
  Z = (Z ^ (Z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  Z = (Z ^ (Z >> 27U)) * 0x94D049BB133111EBULL;
  Z ^= Z >> 31U;
  constexpr double TwoToMinus53 = 1.0 / 9007199254740992.0;
  return static_cast<double>(Z >> 11U) * TwoToMinus53;
}

}  // namespace zintel
