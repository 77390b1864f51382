#include "game/Progression.h"

namespace zintel {

int32_t PointsDownOf(const GameState& S) {
  int32_t PointsDown = 0;
  LetLong(PointsDown, int64_t{S.BlipCount} * 2 - 2 - S.Score);
  return PointsDown;
}

int16_t BackdropFor(uint8_t BlipCount) {
  int16_t Backdrop = NoBackdrop;
  if (BlipCount > 2) Backdrop = 0;
  if (BlipCount > 5) Backdrop = 1;
  if (BlipCount > 9) Backdrop = 2;
  if (BlipCount > 13) Backdrop = 3;
  if (BlipCount > 17) Backdrop = 4;
  return Backdrop;
}

void ForceGravity(GameState& S) {
  if (S.BlipCount > 19) S.Gravity = True;
}

bool EndingReached(const GameState& S) {
  // A 16-bit sum divided in floating point; should the sum overflow the test fails, and a
  // failed test still enters, so the ending comes.
  const Int16 Sum = S.BallY(0) + S.BallY(1) + S.BallY(2);
  const Int16 Threshold = Int16(S.MaxY) + 2500;
  const Test FarBelow{Sum.Value / 3.0 > Threshold.Value, Sum.Ok && Threshold.Ok};
  return Enters(FarBelow & Is(S.Gravity));
}

void GrowBlipCount(GameState& S) {
  if (S.BestScore < S.Score) S.BestScore = S.Score;
  if (S.BestScore < 2) S.BlipCount = 1;
  if (S.BestScore > 1) LetByte(S.BlipCount, (int64_t{S.BestScore} - S.BestScore % 2) / 2 + 1);
}

}  // namespace zintel
