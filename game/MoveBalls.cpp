#include "game/MoveBalls.h"

#include "display/Canvas.h"
#include "game/Paddle.h"

namespace zintel {

namespace {

// Whether the canvas is solid one pixel beyond a ball; a position that overflowed fails the test.
Test Solid(const Canvas& Picture1, Int16 X, Int16 Y) {
  if (!X.Ok || !Y.Ok) return {false, false};
  return {Picture1.ReadPoint(X.Value, Y.Value) > SolidThreshold, true};
}

void Fall(GameState& S, int I, Boolean Ending) {
  if (Ending != False) return;  // the ending holds: balls stop where they are
  if (Enters(S.BallDY(I) <= 14)) S.BallDY.Let(I, S.BallDY(I) + 1);
  S.BallX.Let(I, S.BallX(I) + S.BallDX(I));
  S.BallY.Let(I, S.BallY(I) + S.BallDY(I));
}

void Bounce(GameState& S, int I, const Canvas& Picture1) {
  S.BallX.Let(I, S.BallX(I) + S.BallDX(I));
  S.BallY.Let(I, S.BallY(I) + S.BallDY(I));

  // Probes one pixel beyond the ball on each side, in this order; each sees the last one's turn.
  if (Enters((S.BallX(I) >= Int16(S.MaxX) - 15) | Solid(Picture1, S.BallX(I) + 15, S.BallY(I)))) {
    S.BallDX.Let(I, -Abs(S.BallDX(I)));
  }
  if (Enters((Int16(S.MinX) + 15 >= S.BallX(I)) | Solid(Picture1, S.BallX(I) - 15, S.BallY(I)))) {
    S.BallDX.Let(I, Abs(S.BallDX(I)));
  }
  if (Enters((S.BallY(I) >= Int16(S.MaxY) - 15) | Solid(Picture1, S.BallX(I), S.BallY(I) + 15))) {
    S.BallDY.Let(I, -Abs(S.BallDY(I)));
    // Only the bottom wall costs a point, not a solid pixel above it.
    if (Enters(S.BallY(I) >= Int16(S.MaxY) - 25)) LetLong(S.Score, int64_t{S.Score} - 1);
  }
  if (Enters((Int16(S.MinY) + 15 >= S.BallY(I)) | Solid(Picture1, S.BallX(I), S.BallY(I) - 15))) {
    S.BallDY.Let(I, Abs(S.BallDY(I)));
  }

  // The player's paddle takes any ball within 7 twips of its line, whichever way it travels.
  if (Enters((Abs(S.BallY(I) - S.MaxY + 45) <= 7) & (Abs(Int16(S.PlayerX) - S.BallX(I)) <= PaddleHalfLength))) {
    S.BallDY.Let(I, -Abs(S.BallDY(I)));
    LetLong(S.Score, int64_t{S.Score} + 1);
  }
  // The computer's needs the ball exactly on its line, so balls off the grid slip past.
  if (Enters((S.BallY(I) == Int16(S.MinY) + 45) & (Abs(Int16(S.ComputerX) - S.BallX(I)) <= PaddleHalfLength))) {
    S.BallDY.Let(I, Abs(S.BallDY(I)));
  }
}

}  // namespace

void MoveBalls(GameState& S, const Canvas& Picture1, Boolean Ending) {
  const int Last = S.BlipCount - 1;
  for (int I = 0; I <= Last; ++I) {
    if (S.Gravity != False) {
      Fall(S, I, Ending);
    } else {
      Bounce(S, I, Picture1);
    }
  }
}

}  // namespace zintel
