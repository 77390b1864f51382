// Whole games from a seed: the collapse that the S key brings on, and long random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/input/KeyCodes.h"
#include "display/Scene.h"
#include "tests/Fixtures.h"

namespace zintel {
namespace {

using testing::Game;

TEST(Game, SWithOneBlipBringsTheEndingWhenBallZeroHasFallenFarEnough) {
  for (int Seed : {1, 500, 86399}) {
    Game G(Seed);
    const GameState& S = G.S();
    // The fall worked out by hand: balls 1 and 2 stay put; ball 0 speeds up by 1 a tick up
    // to 15, and the ending test runs before the tick's step.
    const int Y1 = S.BallY(1).Value;
    const int Y2 = S.BallY(2).Value;
    int Y = S.BallY(0).Value;
    int DY = S.BallDY(0).Value;
    int EndingTick = 1;
    while ((Y + Y1 + Y2) / 3.0 <= 1395 + 2500) {
      if (DY <= 14) DY += 1;
      Y += DY;
      ++EndingTick;
    }

    G.Press(KeyS);
    G.Ticks(EndingTick - 1);
    EXPECT_EQ(G.Window.LastSource, &G.Form.Picture1) << Seed;
    EXPECT_TRUE(G.Form.Labels.Label1.Visible);
    G.Ticks(1);
    ASSERT_EQ(G.Window.LastSource, &G.Form.picBG[EndingPicture]) << Seed;
    EXPECT_EQ(G.Window.LastFrom, (PixelRect{0, 0, 201, 216}));
    for (const Label* L : G.Form.Labels.All()) EXPECT_FALSE(L->Visible);
    EXPECT_EQ(S.BallY(0).Value, Y);
    for (int Px = 0; Px < 108; ++Px) EXPECT_NE(G.Form.Picture1.Pixel(Px, 7), BallColour) << "computer paddle drawn";

    // The ending holds: nothing moves any more and every tick shows the ending picture.
    const BallTable Ys = S.BallY;
    const long Presents = G.Window.Presents;
    G.Ticks(50);
    EXPECT_EQ(S.BallY.Entry, Ys.Entry);
    EXPECT_EQ(G.Window.Presents, Presents + 50);
    EXPECT_EQ(G.Window.LastSource, &G.Form.picBG[EndingPicture]);
    EXPECT_EQ(S.Score, 0);
  }
}

TEST(Game, TheSameSeedPlaysTheSameGame) {
  auto Play = [](int Seed) {
    Game G(Seed);
    for (int I = 0; I < 400; ++I) {
      G.Press(I % 7 == 0 ? KeyLeft : KeyRight);
      G.Ticks(1);
    }
    return std::pair{G.S().BallX.Entry, G.S().Score};
  };
  EXPECT_EQ(Play(1234), Play(1234));
  EXPECT_NE(Play(1234).first, Play(1235).first);
}

// What must hold at the end of every tick, whatever the keys did.
void ExpectInvariants(const GameState& S, int32_t PreviousBest) {
  ASSERT_GE(S.PlayerX, S.MinX + 60);
  ASSERT_LE(S.PlayerX, S.MaxX - 45);
  ASSERT_GE(S.ComputerX, S.MinX + 60);
  ASSERT_LE(S.ComputerX, S.MaxX - 45);
  ASSERT_GE(S.BestScore, PreviousBest);
  ASSERT_GE(S.BestScore, S.Score);
  ASSERT_EQ(S.BlipCount, S.BestScore < 2 ? 1 : S.BestScore / 2 + 1);
  // Balls past the first fifty were never started and never move.
  for (const BallTable* Table : {&S.BallX, &S.BallY, &S.BallDX, &S.BallDY}) {
    ASSERT_TRUE(std::all_of(Table->Entry.begin() + 50, Table->Entry.end(), [](int16_t V) { return V == 0; }));
  }
  for (int I = 0; I < 50; ++I) {
    ASSERT_EQ(std::abs(S.BallDX(I).Value), 15) << I;
    ASSERT_LE(std::abs(S.BallDY(I).Value), 15) << I;
  }
}

TEST(Game, InvariantsHoldThroughLongRandomPlay) {
  const int16_t Keys[] = {KeyLeft, KeyRight, KeyLeft, KeyRight, KeyP, KeyS, 0, 65, -1, 32767};
  for (int Seed = 0; Seed < 40; ++Seed) {
    Game G(Seed * 1777);
    std::mt19937 Dice(static_cast<unsigned>(Seed));
    const bool Chases = Seed % 2 == 0;  // half the games follow the lowest ball to reach more blips
    int32_t Best = 0;
    for (int Tick = 0; Tick < 3000; ++Tick) {
      const GameState& S = G.S();
      if (Chases && S.Running != False) {
        // Follow the lowest falling ball, two steps a tick, so it outruns the ball's one.
        int Lowest = -1;
        for (int I = 0; I < S.BlipCount; ++I) {
          if (S.BallDY(I).Value > 0 && (Lowest < 0 || S.BallY(I).Value > S.BallY(Lowest).Value)) Lowest = I;
        }
        for (int Step = 0; Step < 2 && Lowest >= 0; ++Step) {
          if (S.BallX(Lowest).Value < S.PlayerX - 15) G.Press(KeyLeft);
          if (S.BallX(Lowest).Value > S.PlayerX + 15) G.Press(KeyRight);
        }
      }
      for (unsigned Presses = Dice() % 4; Presses > 0; --Presses) {
        const int16_t Key = Keys[Dice() % std::size(Keys)];
        // Pausing and collapsing are rarer than moving, so games get somewhere.
        if ((Key == KeyP || Key == KeyS) && Dice() % 400 != 0) continue;
        G.Press(Key);
      }
      G.Ticks(1);
      if (S.Running == False) continue;  // a paused tick runs nothing, so it clamps nothing either
      ExpectInvariants(S, Best);
      if (HasFatalFailure()) return;
      Best = S.BestScore;
    }
  }
}

}  // namespace
}  // namespace zintel
