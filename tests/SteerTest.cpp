// The computer's paddle: which ball it chases and where it drifts.
#include <gtest/gtest.h>

#include <vector>

#include "display/Canvas.h"
#include "game/HideBox.h"
#include "game/Steer.h"
#include "tests/Fixtures.h"

namespace zintel {
namespace {

struct Ball {
  int X, Y, DX, DY;
};

struct Case {
  const char* What;
  int ComputerX;
  std::vector<Ball> Balls;
  int Expected;
};

// Two balls falling on the right pull an idle paddle right; a chase to the left shows as 757.
const Ball FallingRightA{1200, 900, 15, 15};
const Ball FallingRightB{1300, 900, 15, 15};

class SteerCases : public ::testing::TestWithParam<Case> {};

TEST_P(SteerCases, MovesThePaddle) {
  const Case& C = GetParam();
  GameState S;
  S.MinX = 75;
  S.MinY = 75;
  S.MaxX = 1470;
  S.MaxY = 1395;
  S.ComputerX = static_cast<int16_t>(C.ComputerX);
  S.BlipCount = static_cast<uint8_t>(C.Balls.size());
  for (size_t I = 0; I < C.Balls.size(); ++I) {
    const Ball& B = C.Balls[I];
    testing::PlaceBall(S, static_cast<int>(I), B.X, B.Y, B.DX, B.DY);
  }
  Steer(S, HideBoxOf(-1, Canvas(108, 103)));
  EXPECT_EQ(S.ComputerX, C.Expected) << C.What;
}

// The paddle line is at y = 105; dx and dy are measured from (772, 105).
INSTANTIATE_TEST_SUITE_P(
    Steer, SteerCases,
    ::testing::Values(
        Case{"374 to the side is chased", 772, {{398, 505, 15, -15}, FallingRightA, FallingRightB}, 757},
        Case{"375 to the side is not", 772, {{397, 505, 15, -15}, FallingRightA, FallingRightB}, 787},
        Case{"outside the cone: 230 < 300", 772, {{472, 305, 15, -15}, FallingRightA, FallingRightB}, 787},
        Case{"on the cone's edge: 300 = 300", 772, {{472, 375, 15, -15}, FallingRightA, FallingRightB}, 757},
        Case{"a falling ball is never chased", 772, {{757, 135, 15, 15}, FallingRightA, FallingRightB}, 787},
        Case{"the nearer ball wins", 772, {{572, 505, 15, -15}, {872, 305, 15, -15}}, 787},
        Case{"on a tie the later ball wins (left)", 772, {{922, 305, 15, -15}, {622, 305, 15, -15}}, 757},
        Case{"on a tie the later ball wins (right)", 772, {{622, 305, 15, -15}, {922, 305, 15, -15}}, 787},
        Case{"a target less than 15 to the left holds it", 772, {{765, 405, 15, -15}}, 772},
        Case{"a target less than 15 to the right still moves it", 772, {{777, 405, 15, -15}}, 787},
        Case{"no target, balanced: shadows ball 0", 772, {{400, 900, -15, 15}, {1000, 900, 15, 15}}, 757},
        Case{"a ball under the centre counts for no side", 772, {{772, 900, 15, 15}, {700, 900, 15, 15}}, 757},
        Case{"clamped 60 from the left bound", 140, {{100, 900, -15, 15}}, 135},
        Case{"clamped 45 from the right bound", 1420, {{1450, 900, 15, 15}}, 1425}));

TEST(Steer, BallsInsideTheBoxAreNotSeen) {
  GameState S;
  S.MinX = 75;
  S.MinY = 75;
  S.MaxX = 1470;
  S.ComputerX = 772;
  S.BlipCount = 2;
  testing::PlaceBall(S, 0, 810, 700, -15, -15);  // hidden, but its x velocity still leads
  testing::PlaceBall(S, 1, 900, 800, 15, -15);   // hidden
  Steer(S, HideBoxOf(1152, Canvas(108, 103)));
  EXPECT_EQ(S.ComputerX, 757);
}

}  // namespace
}  // namespace zintel
