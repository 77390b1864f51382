#include "game/GameState.h"

#include <cmath>

#include "game/Random.h"

namespace zintel {

void GiveBallsTheirStart(GameState& S, Random& Rnd) {
  constexpr int StartedBalls = 50;
  for (int I = 0; I < StartedBalls; ++I) {
    S.BallX.Let(I, (static_cast<int>(std::floor(Rnd.Next() * 88)) + 10) * 15);
    S.BallY.Let(I, (static_cast<int>(std::floor(Rnd.Next() * 83)) + 10) * 15);
    S.BallDX.Let(I, Rnd.Next() > 0.5 ? -15 : 15);
    S.BallDY.Let(I, Rnd.Next() > 0.5 ? -15 : 15);
  }
}

}  // namespace zintel
