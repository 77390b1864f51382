// The window's start-up, its keys, and one tick in order, on a window with no screen.
#include <gtest/gtest.h>

#include "app/input/KeyCodes.h"
#include "display/Scene.h"
#include "tests/Fixtures.h"

namespace zintel {
namespace {

using testing::Game;
using testing::PlaceBall;

TEST(Tick, AThreeBlipTickAsTheGameDescribesIt) {
  // Three blips, score 4 (par 4): a ball falling onto the player's paddle, one rising ball in
  // the computer's cone, one falling elsewhere.
  Game G(0, 9600, 7200, testing::FlatPictures(RGB(0, 20, 0)));
  GameState& S = G.S();
  S.BlipCount = 3;
  S.Score = 4;
  S.BestScore = 4;
  PlaceBall(S, 0, 780, 1335, 15, 15);
  PlaceBall(S, 1, 900, 300, 15, -15);
  PlaceBall(S, 2, 300, 600, 15, 15);

  G.Ticks(1);

  EXPECT_EQ(S.Score, 5);
  EXPECT_EQ(S.BestScore, 5);
  EXPECT_EQ(S.BlipCount, 3);
  EXPECT_EQ(S.ComputerX, 787);  // one step towards the rising ball
  EXPECT_EQ(S.BallDY(0).Value, -15);
  const LabelSet& L = G.Form.Labels;
  EXPECT_FALSE(L.Label7.Visible);
  EXPECT_EQ(L.Label5.Caption, "Score: 5");
  EXPECT_EQ(L.Label3.Caption, "Blips: 3");

  // The canvas, drawn here pixel by pixel from the picture of the field.
  Canvas Expected(108, 103);
  for (int Py = 6; Py <= 91; ++Py) {
    for (int Px = 6; Px <= 96; ++Px) Expected.SetPixel(Px, Py, RGB(0, 20, 0));
  }
  for (int P = 5; P <= 98; ++P) {
    Expected.SetPixel(P, 5, RGB(0, 170, 0));
    Expected.SetPixel(P, 93, RGB(0, 170, 0));
  }
  for (int P = 5; P <= 93; ++P) {
    Expected.SetPixel(5, P, RGB(0, 170, 0));
    Expected.SetPixel(98, P, RGB(0, 170, 0));
  }
  for (auto [Px, Py] : {std::pair{53, 90}, {61, 19}, {21, 41}}) Expected.SetPixel(Px, Py, RGB(0, 145, 0));
  for (int Px = 49; Px <= 54; ++Px) Expected.SetPixel(Px, 7, RGB(0, 145, 0));   // computer at 787
  for (int Px = 48; Px <= 53; ++Px) Expected.SetPixel(Px, 91, RGB(0, 145, 0));  // player at 772
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) {
      ASSERT_EQ(G.Form.Picture1.Pixel(Px, Py), Expected.Pixel(Px, Py)) << Px << "," << Py;
    }
  }

  EXPECT_EQ(G.Window.LastSource, &G.Form.Picture1);
  EXPECT_EQ(G.Window.LastFrom, (PixelRect{0, 0, 103, 103}));
  EXPECT_EQ(G.Window.LastTo, (PixelRect{0, 0, 480, 480}));
}

TEST(Tick, StartUpGivesOneBlipCentredPaddlesAndABlankCanvas) {
  Game G(4242);
  const GameState& S = G.Form.State;
  EXPECT_EQ(S.BlipCount, 1);
  EXPECT_EQ(S.Score, 0);
  EXPECT_EQ(S.PlayerX, 772);
  EXPECT_EQ(S.ComputerX, 772);
  EXPECT_EQ(S.Running, True);
  EXPECT_EQ(S.Gravity, False);
  EXPECT_EQ(S.MinX, 75);
  EXPECT_EQ(S.MinY, 75);
  EXPECT_EQ(S.MaxX, 1470);
  EXPECT_EQ(S.MaxY, 1395);
  for (int I = 0; I < 50; ++I) {
    EXPECT_EQ(S.BallX(I).Value % 15, 0);
    EXPECT_GE(S.BallX(I).Value, 150);
    EXPECT_LE(S.BallX(I).Value, 1455);
    EXPECT_GE(S.BallY(I).Value, 150);
    EXPECT_LE(S.BallY(I).Value, 1380);
    EXPECT_EQ(std::abs(S.BallDX(I).Value), 15);
    EXPECT_EQ(std::abs(S.BallDY(I).Value), 15);
  }
  for (int I = 50; I < BallTable::Size; ++I) EXPECT_EQ(S.BallX(I).Value | S.BallY(I).Value | S.BallDX(I).Value, 0);
  EXPECT_EQ(G.Form.Labels.Label7.Caption, "Down 1 Point");
  EXPECT_TRUE(G.Form.Labels.Label7.Visible);
  EXPECT_LT(G.Window.CursorCount, -5);
  EXPECT_EQ(G.Window.WindowW, 9600);
  EXPECT_EQ(G.Window.WindowH, 7200);
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) ASSERT_EQ(G.Form.Picture1.Pixel(Px, Py), 0);
  }
  G.Ticks(1);
  EXPECT_FALSE(G.Form.Labels.Label7.Visible);
}

TEST(Tick, TheIntervalFollowsTheScreenWidth) {
  const std::pair<int, int> Cases[] = {{640, 10}, {800, 12}, {1024, 16}, {1152, 16}, {1920, 16}, {720, 12}, {320, 12}};
  for (const auto& [Pixels, Interval] : Cases) {
    Game G(0, Pixels * 15, 7200);
    EXPECT_EQ(G.Window.Interval, Interval) << Pixels;
  }
}

TEST(Tick, AResizeMovesTheLabelsButNotTheField) {
  Game G(7);
  G.Ticks(3);
  const GameState Before = G.S();
  G.Window.SetWindowBounds(0, 0, 15360, 11520);
  G.Form.Form_Resize();
  EXPECT_EQ(G.Form.Labels.Label1.Left, 15360 - 2255);
  EXPECT_EQ(G.Form.Labels.Label5.Top, 11520 - 1200);
  EXPECT_EQ(G.S().MaxX, Before.MaxX);
  EXPECT_EQ(G.S().MaxY, Before.MaxY);
  EXPECT_EQ(G.S().BallX.Entry, Before.BallX.Entry);
}

TEST(Tick, PauseFreezesEverythingAndOnlyTheArrowsWait) {
  Game G(11);
  G.Ticks(5);
  G.Press(KeyP);
  EXPECT_TRUE(G.Form.Labels.Label4.Visible);
  EXPECT_EQ(G.Window.Repaints, 1);  // the notice shows at once
  const GameState Before = G.S();
  const long Presents = G.Window.Presents;
  G.Press(KeyLeft);
  G.Press(KeyRight);
  G.Press(KeyRight);
  G.Ticks(10);
  EXPECT_EQ(G.Window.Presents, Presents);
  EXPECT_EQ(G.S().PlayerX, Before.PlayerX);
  EXPECT_EQ(G.S().BallY.Entry, Before.BallY.Entry);
  G.Press(KeyS);  // takes effect once running again
  EXPECT_EQ(G.S().Gravity, True);
  G.Press(KeyP);
  EXPECT_FALSE(G.Form.Labels.Label4.Visible);
  G.Ticks(1);
  EXPECT_EQ(G.Window.Presents, Presents + 1);
}

TEST(Tick, ArrowsMoveThePaddleAPixelAndTheTickClampsIt) {
  Game G(3);
  G.Press(KeyLeft);
  EXPECT_EQ(G.S().PlayerX, 757);
  G.Press(KeyRight);
  G.Press(KeyRight);
  EXPECT_EQ(G.S().PlayerX, 787);
  for (int I = 0; I < 100; ++I) G.Press(KeyLeft);
  EXPECT_EQ(G.S().PlayerX, 787 - 1500);
  G.Ticks(1);
  EXPECT_EQ(G.S().PlayerX, 135);
  for (int I = 0; I < 4000; ++I) G.Press(KeyRight);  // never overflows, however long held
  EXPECT_LE(G.S().PlayerX, 32767);
  EXPECT_GT(G.S().PlayerX, 32000);
  G.Ticks(1);
  EXPECT_EQ(G.S().PlayerX, 1425);
}

TEST(Tick, EscShowsThePointerAndUnloads) {
  Game G(5);
  G.Press(int16_t{65});  // any other key does nothing
  EXPECT_FALSE(G.Window.Unloaded);
  G.Press(KeyEscape);
  EXPECT_GT(G.Window.CursorCount, 5);
  EXPECT_TRUE(G.Window.Unloaded);
}

TEST(Tick, GravityCannotBeSwitchedOffFromTwentyBlips) {
  Game G(8);
  G.S().Score = 38;
  G.Ticks(1);
  EXPECT_EQ(G.S().BlipCount, 20);
  G.Ticks(1);
  EXPECT_EQ(G.S().Gravity, True);
  G.Press(KeyS);
  EXPECT_EQ(G.S().Gravity, False);
  G.Ticks(1);
  EXPECT_EQ(G.S().Gravity, True);
}

TEST(Tick, AtFivePointsDownTheBoxHidesButIsNotDrawn) {
  for (int PointsDown : {5, 6}) {
    Game G(9);
    GameState& S = G.S();
    S.Score = -PointsDown;
    PlaceBall(S, 0, 795, 750, 15, 15);  // arrives at (810, 765), the canvas's middle
    G.Ticks(1);
    const Canvas& C = G.Form.Picture1;
    EXPECT_EQ(C.Pixel(54, 51), 0) << "the hidden ball is drawn";
    EXPECT_EQ(C.Pixel(47, 45), PointsDown > 5 ? RGB(0, 35, 0) : 0) << "box outline";
    EXPECT_EQ(C.Pixel(60, 57), PointsDown > 5 ? RGB(0, 35, 0) : 0) << "far corner";
  }
}

}  // namespace
}  // namespace zintel

namespace zintel {
namespace {

TEST(Tick, TheFieldFollowsTheBackdropFromTickToTick) {
  testing::Game G(12, 9600, 7200, testing::FlatPictures(RGB(0, 20, 0)));
  G.S().Score = 4;  // three blips: picture 0
  G.Ticks(2);
  EXPECT_EQ(G.Form.Picture1.Pixel(30, 30), RGB(0, 20, 0));
  G.S().Score = 0;
  G.S().BestScore = 0;  // back to one blip, as only a test can: no backdrop
  G.Ticks(2);
  EXPECT_EQ(G.Form.Picture1.Pixel(30, 30), 0);
  EXPECT_EQ(G.Form.Picture1.Pixel(5, 5), BorderColour);
}

}  // namespace
}  // namespace zintel
