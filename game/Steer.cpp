#include "game/Steer.h"

#include <cmath>

#include "game/Paddle.h"

namespace zintel {

void Steer(GameState& S, const HideBox& Box) {
  int Balance = 0;  // visible balls left of the paddle minus those right of it
  int TargetBall = -1;
  double BestDistance = 5000;
  int16_t Dx = 0;
  int16_t Dy = 0;

  const int Last = S.BlipCount - 1;
  for (int I = 0; I <= Last; ++I) {
    if (!Enters(Box.Shows(S.BallX(I), S.BallY(I)))) continue;
    if (Enters(Int16(S.ComputerX) < S.BallX(I))) Balance -= 1;
    if (Enters(S.BallX(I) < S.ComputerX)) Balance += 1;
    Let(Dx, Abs(S.BallX(I) - S.ComputerX));
    Let(Dy, Abs(S.BallY(I) - (Int16(S.MinY) + 30)));
    const double Distance = std::sqrt(static_cast<double>(Dx) * Dx + static_cast<double>(Dy) * Dy);
    // Near enough, rising, inside the cone below the paddle, and no farther than the best so
    // far: on a tie the later ball wins.
    const Test Chase = (Int16(Dx) < 375) & (S.BallDY(I) < 0) & (Int16(Dy) + 30 >= Dx) &
                       Test{BestDistance >= Distance, true};
    if (Enters(Chase)) {
      TargetBall = I;
      BestDistance = Distance;
    }
  }

  if (TargetBall != -1) {
    if (Enters(S.BallX(TargetBall) < S.ComputerX)) Let(S.ComputerX, Int16(S.ComputerX) - 15);
    if (Enters(Int16(S.ComputerX) < S.BallX(TargetBall))) Let(S.ComputerX, Int16(S.ComputerX) + 15);
  } else if (Balance == 0) {
    Let(S.ComputerX, Int16(S.ComputerX) + S.BallDX(0));
  } else {
    if (Balance < 0) Let(S.ComputerX, Int16(S.ComputerX) + 15);
    if (Balance > 0) Let(S.ComputerX, Int16(S.ComputerX) - 15);
  }

  ClampPaddle(S.ComputerX, S.MinX, S.MaxX);
}

}  // namespace zintel
