#pragma once
// A player who watches the ball nearest the bottom and steps the paddle under it. Random keys
// alone seldom score, so the game would never grow past a blip or two; with the chaser's keys
// mixed in, long play reaches the backdrops, the collapse and the ending too.

#include <cstdint>

#include "app/input/KeyCodes.h"
#include "game/GameState.h"

namespace zintel::watch {

// The arrow key that brings the paddle closer to the lowest falling ball, or 0 if it is there.
inline int16_t ChaseKey(const GameState& S) {
  int Target = -1;
  for (int I = 0; I < S.BlipCount && I < BallTable::Size; ++I) {
    if (S.BallDY.Entry[I] <= 0 || S.BallY.Entry[I] > S.MaxY) continue;
    if (Target < 0 || S.BallY.Entry[I] > S.BallY.Entry[Target]) Target = I;
  }
  if (Target < 0) return 0;
  // Aim where the ball will be when it reaches the paddle's line.
  const int Ahead = (S.MaxY - 45 - S.BallY.Entry[Target]) / 15;
  int Aim = S.BallX.Entry[Target] + Ahead * S.BallDX.Entry[Target];
  if (Aim < S.MinX) Aim = 2 * S.MinX - Aim;
  if (Aim > S.MaxX) Aim = 2 * S.MaxX - Aim;
  if (Aim < S.PlayerX - 7) return KeyLeft;
  if (Aim > S.PlayerX + 7) return KeyRight;
  return 0;
}

}  // namespace zintel::watch
