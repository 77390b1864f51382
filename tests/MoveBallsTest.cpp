// One step of the balls: walls, paddles, solid pixels, scoring and gravity.
#include <gtest/gtest.h>

#include "display/Canvas.h"
#include "game/MoveBalls.h"
#include "tests/Fixtures.h"

namespace zintel {
namespace {

struct Ball {
  int X, Y, DX, DY;
  friend bool operator==(const Ball&, const Ball&) = default;
};

GameState Field(int PlayerX = 200, int ComputerX = 1300) {
  GameState S;
  S.MinX = 75;
  S.MinY = 75;
  S.MaxX = 1470;
  S.MaxY = 1395;
  S.PlayerX = static_cast<int16_t>(PlayerX);
  S.ComputerX = static_cast<int16_t>(ComputerX);
  S.BlipCount = 1;
  return S;
}

Ball BallOf(const GameState& S, int I) {
  return {S.BallX(I).Value, S.BallY(I).Value, S.BallDX(I).Value, S.BallDY(I).Value};
}

struct Case {
  const char* What;
  Ball Start;
  int PlayerX;
  int ComputerX;
  Ball End;
  int ScoreChange;
};

class MoveCases : public ::testing::TestWithParam<Case> {};

TEST_P(MoveCases, OneStep) {
  const Case& C = GetParam();
  GameState S = Field(C.PlayerX, C.ComputerX);
  testing::PlaceBall(S, 0, C.Start.X, C.Start.Y, C.Start.DX, C.Start.DY);
  MoveBalls(S, Canvas(108, 103), False);
  EXPECT_EQ(BallOf(S, 0), C.End) << C.What;
  EXPECT_EQ(S.Score, C.ScoreChange) << C.What;
}

INSTANTIATE_TEST_SUITE_P(
    MoveBalls, MoveCases,
    ::testing::Values(
        Case{"free flight", {600, 600, 15, -15}, 200, 1300, {615, 585, 15, -15}, 0},
        Case{"the bottom wall turns it and costs a point", {600, 1365, 15, 15}, 200, 1300, {615, 1380, 15, -15}, -1},
        Case{"the player's paddle at 45", {600, 1335, 15, 15}, 660, 1300, {615, 1350, 15, -15}, 1},
        Case{"not at 46", {600, 1335, 15, 15}, 661, 1300, {615, 1350, 15, 15}, 0},
        Case{"a rising ball on the line scores too", {600, 1365, 15, -15}, 615, 1300, {615, 1350, 15, -15}, 1},
        Case{"7 off the line still counts", {600, 1350, 15, 7}, 615, 1300, {615, 1357, 15, -7}, 1},
        Case{"8 off does not", {600, 1350, 15, 8}, 615, 1300, {615, 1358, 15, 8}, 0},
        Case{"the computer's paddle", {600, 135, 15, -15}, 200, 615, {615, 120, 15, 15}, 0},
        Case{"the computer's paddle needs the exact line", {600, 128, 15, -7}, 200, 615, {615, 121, 15, -7}, 0},
        Case{"the right wall", {1440, 600, 15, 15}, 200, 1300, {1455, 615, -15, 15}, 0},
        Case{"the left wall", {105, 600, -15, 15}, 200, 1300, {90, 615, 15, 15}, 0},
        Case{"the top wall", {600, 105, 15, -15}, 200, 1300, {615, 90, 15, 15}, 0},
        Case{"a corner turns both ways at once", {1440, 105, 15, -15}, 200, 1300, {1455, 90, -15, 15}, 0},
        Case{"an overflowing step leaves the position", {32760, 600, 15, 15}, 200, 1300, {32760, 615, -15, 15}, 0}));

TEST(MoveBalls, SolidPixelsTurnBallsAndOnlyAboveFullGreen) {
  struct SolidCase {
    int32_t Colour;
    int DX;
  };
  const SolidCase Cases[] = {{RGB(0, 255, 0), 15}, {RGB(1, 255, 0), -15}, {RGB(0, 0, 1), -15}, {RGB(255, 254, 0), 15}};
  for (const SolidCase& C : Cases) {
    GameState S = Field();
    testing::PlaceBall(S, 0, 600, 600, 15, 15);
    Canvas Picture1(108, 103);
    Picture1.SetPoint(630, 615, C.Colour);  // one pixel right of where the ball arrives
    MoveBalls(S, Picture1, False);
    EXPECT_EQ(S.BallDX(0).Value, C.DX) << C.Colour;
  }
}

TEST(MoveBalls, ASolidPixelAboveTheBottomWallTurnsWithoutCost) {
  GameState S = Field();
  testing::PlaceBall(S, 0, 600, 1320, 15, 15);
  Canvas Picture1(108, 103);
  Picture1.SetPoint(615, 1350, RGB(0, 0, 255));
  MoveBalls(S, Picture1, False);
  EXPECT_EQ(S.BallDY(0).Value, -15);
  EXPECT_EQ(S.Score, 0);
}

TEST(MoveBalls, GravitySpeedsBallsUpToFifteenAndNeverScores) {
  GameState S = Field(615);
  S.Gravity = True;
  S.BlipCount = 2;
  testing::PlaceBall(S, 0, 600, 600, 15, -15);
  testing::PlaceBall(S, 1, 600, 1335, 15, 15);  // would hit the paddle in normal mode
  int Y = 600;
  for (int Tick = 1; Tick <= 30; ++Tick) {
    MoveBalls(S, Canvas(108, 103), False);
    Y += -15 + Tick;
    EXPECT_EQ(S.BallY(0).Value, Y);
  }
  EXPECT_EQ(S.BallDY(0).Value, 15);
  MoveBalls(S, Canvas(108, 103), False);
  EXPECT_EQ(S.BallDY(0).Value, 15);
  EXPECT_EQ(S.BallDY(1).Value, 15);
  EXPECT_EQ(S.BallY(1).Value, 1335 + 31 * 15);
  EXPECT_EQ(S.Score, 0);
}

TEST(MoveBalls, AtTheEndingBallsStop) {
  GameState S = Field();
  S.Gravity = True;
  testing::PlaceBall(S, 0, 600, 9000, 15, 15);
  MoveBalls(S, Canvas(108, 103), True);
  EXPECT_EQ(BallOf(S, 0), (Ball{600, 9000, 15, 15}));
}

TEST(MoveBalls, BallsPastTheTablesTouchNothing) {
  // Ball numbers 250 and 251 fail every statement: their If tests fail and are entered, so
  // each charges the bottom wall's point and gives the paddle's back.
  GameState S = Field();
  S.BlipCount = 252;
  MoveBalls(S, Canvas(108, 103), False);
  EXPECT_EQ(S.Score, 0);
  for (int I = 0; I < BallTable::Size; ++I) EXPECT_EQ(BallOf(S, I), (Ball{0, 0, 0, 0}));
}

}  // namespace
}  // namespace zintel
