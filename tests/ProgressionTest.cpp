// Points down, the hiding box, backdrops, the collapse and the blip count.
#include <gtest/gtest.h>

#include "display/Canvas.h"
#include "game/HideBox.h"
#include "game/Progression.h"

namespace zintel {
namespace {

TEST(Progression, BoxSizeGrowsInSteps) {
  const std::pair<int32_t, double> Cases[] = {{-5, -1},  {0, -1},   {4, -1},   {5, 192},  {9, 192},
                                              {10, 384}, {15, 576}, {20, 768}, {25, 960}, {29, 960},
                                              {30, 1152}, {1000, 1152}};
  for (const auto& [PointsDown, Size] : Cases) EXPECT_DOUBLE_EQ(BoxSizeFor(PointsDown), Size) << PointsDown;
}

TEST(Progression, TheBoxIsCentredOnTheCanvasNotThePlayArea) {
  const Canvas Picture1(108, 103);
  const HideBox Box = HideBoxOf(1152, Picture1);
  EXPECT_DOUBLE_EQ(Box.BoxLeft, 810 - 576);
  EXPECT_DOUBLE_EQ(Box.BoxRight, 810 + 576);
  EXPECT_DOUBLE_EQ(Box.BoxTop, 772.5 - 576);
  EXPECT_DOUBLE_EQ(Box.BoxBottom, 772.5 + 576);
  EXPECT_FALSE(Enters(Box.Shows(810, 772)));
  EXPECT_TRUE(Enters(Box.Shows(150, 772)));
  // No box: its left edge lies right of its right edge, so every ball shows.
  const HideBox None = HideBoxOf(-1, Picture1);
  EXPECT_TRUE(Enters(None.Shows(810, 772)));
}

TEST(Progression, BackdropFollowsTheBlipCount) {
  const std::pair<int, int16_t> Cases[] = {{1, -1}, {2, -1}, {3, 0},  {5, 0},  {6, 1},  {9, 1},  {10, 2},
                                           {13, 2}, {14, 3}, {17, 3}, {18, 4}, {20, 4}, {255, 4}};
  for (const auto& [Blips, Backdrop] : Cases) EXPECT_EQ(BackdropFor(static_cast<uint8_t>(Blips)), Backdrop);
}

TEST(Progression, GravityIsForcedFromTwentyBlips) {
  GameState S;
  S.BlipCount = 19;
  ForceGravity(S);
  EXPECT_EQ(S.Gravity, False);
  S.BlipCount = 20;
  ForceGravity(S);
  EXPECT_EQ(S.Gravity, True);
}

TEST(Progression, EveryTwoPointsOfBestScoreAddABlip) {
  const std::pair<int32_t, int> Cases[] = {{-7, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {38, 20}, {39, 20}};
  for (const auto& [Best, Blips] : Cases) {
    GameState S;
    S.BlipCount = 9;
    S.Score = Best;
    S.BestScore = -100;
    GrowBlipCount(S);
    EXPECT_EQ(S.BestScore, Best);
    EXPECT_EQ(S.BlipCount, Blips) << Best;
  }
}

TEST(Progression, BestScoreNeverFallsAndTheBlipCountStaysWithIt) {
  GameState S;
  S.BestScore = 10;
  S.Score = -3;
  GrowBlipCount(S);
  EXPECT_EQ(S.BestScore, 10);
  EXPECT_EQ(S.BlipCount, 6);
}

TEST(Progression, ABlipCountPastAByteIsLeftAlone) {
  GameState S;
  S.BlipCount = 200;
  S.Score = 600;  // would be 301 blips
  GrowBlipCount(S);
  EXPECT_EQ(S.BlipCount, 200);
}

TEST(Progression, PointsDownIsParLessScore) {
  GameState S;
  S.BlipCount = 3;
  S.Score = 4;
  EXPECT_EQ(PointsDownOf(S), 0);
  S.Score = -2;
  EXPECT_EQ(PointsDownOf(S), 6);
}

TEST(Progression, TheEndingComesWhenBallsZeroToTwoHaveFallenFar) {
  GameState S;
  S.MaxY = 1395;
  S.Gravity = True;
  auto Ending = [&](int Y0, int Y1, int Y2) {
    S.BallY.Let(0, Y0);
    S.BallY.Let(1, Y1);
    S.BallY.Let(2, Y2);
    return EndingReached(S);
  };
  EXPECT_FALSE(Ending(3895, 3895, 3895));  // strictly more than 2500 below the bottom
  EXPECT_TRUE(Ending(3895, 3895, 3896));
  EXPECT_FALSE(Ending(9000, 1300, 1384));  // 11684 / 3 = 3894.67
  EXPECT_TRUE(Ending(9002, 1300, 1384));
  // The 16-bit sum overflows: the test fails, and a failed test enters.
  EXPECT_TRUE(Ending(-32000, -32000, 100));
  S.Gravity = False;
  EXPECT_FALSE(Ending(9002, 1300, 1384));
}

}  // namespace
}  // namespace zintel
