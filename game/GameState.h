#pragma once
// Everything the game remembers from one tick to the next.

#include <array>
#include <cstdint>

#include "game/Checked.h"

namespace zintel {

class Random;

// One of the four ball tables. Fixed at 250 entries; only the first BlipCount take part.
// Read and written through the resume-next rule, so a ball number past the end of the table
// reads as a failed value and is never written.
class BallTable {
 public:
  static constexpr int Size = 250;

  constexpr Int16 operator()(int I) const { return I >= 0 && I < Size ? Int16(Entry[I]) : Int16::Failed(); }
  constexpr void Let(int I, Int16 V) {
    if (I >= 0 && I < Size && V.Ok) Entry[I] = static_cast<int16_t>(V.Value);
  }

  std::array<int16_t, Size> Entry{};
};

struct GameState {
  int16_t PlayerX = 0;    // centre of the player's paddle, at the bottom
  int16_t ComputerX = 0;  // centre of the computer's paddle, at the top
  Boolean Running = False;
  Boolean Gravity = False;  // the collapse: balls fall and nothing scores
  BallTable BallX;
  BallTable BallY;   // grows downwards
  BallTable BallDX;  // twips per tick
  BallTable BallDY;  // twips per tick, positive is downwards
  uint8_t BlipCount = 0;
  int16_t MinY = 0;
  int16_t MaxY = 0;
  int16_t MaxX = 0;
  int16_t MinX = 0;
  int32_t Score = 0;
  int32_t BestScore = 0;  // the highest score at the end of any tick; never falls
};

// Balls 0-49 get a random start on the 15-twip grid, moving diagonally; the rest stay 0.
// The bounds must be set first.
void GiveBallsTheirStart(GameState& S, Random& Rnd);

}  // namespace zintel
