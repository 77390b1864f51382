// Touch play without a display: where a finger on the window points the paddle, the pace of the
// presses, and every way a touch can go wrong stopping the paddle.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "app/input/KeyCodes.h"
#include "app/input/TouchSteer.h"
#include "game/GameState.h"
#include "game/Paddle.h"

namespace zintel {
namespace {

using namespace std::chrono_literals;
using Time = TouchSteer::Time;

constexpr int Shown = 103;  // the canvas's columns the field shows

// A window W x H window pixels at Block pixels to a logical one: the field is all but the strip's
// 160 logical pixels at the right.
TouchField WindowOf(int W, int H, int Block = 1) { return {W, H, (W / Block - 160) * Block, Shown, Block}; }

// The middle of canvas column C on the field, in window pixels, as the screen tests find it.
double XOf(int C, const TouchField& F) {
  const int Logical = F.FieldWidth / F.Block;
  return std::floor((C + 0.5) * Logical / Shown) * F.Block + F.Block / 2.0;
}

// The paddle as the game moves it: each press one column, held inside the play area by the tick.
struct Game {
  GameState S;
  int Lefts = 0;
  int Rights = 0;
  Game() {
    S.MinX = 75;
    S.MaxX = 1470;
    S.PlayerX = 772;  // where the game starts it, in column 51
  }
  int Column() const { return static_cast<int>(std::floor(S.PlayerX / 15.0)); }
  void Press(int16_t Code) {
    if (Code == KeyLeft) ++Lefts, S.PlayerX = static_cast<int16_t>(S.PlayerX - 15);
    if (Code == KeyRight) ++Rights, S.PlayerX = static_cast<int16_t>(S.PlayerX + 15);
  }
  // Passes of the loop, one a tick, from From for Length: what the finger presses, the tick clamps.
  Time Play(TouchSteer& Touch, Time From, Time Length, Time Tick = 12ms) {
    for (Time Now = From; Now < From + Length; Now += Tick) {
      Press(Touch.Due(Now, S));
      ClampPaddle(S.PlayerX, S.MinX, S.MaxX);
    }
    return From + Length;
  }
};

TEST(TouchSteer, AFingerOnTheFieldBringsThePaddlesCentreUnderItAndStops) {
  struct Case {
    TouchField Window;
    int FingerColumn;
    int StopsAt;  // the paddle's centre column: the finger's, or the nearest the play area allows
  };
  const TouchField Desk = WindowOf(1024, 768);
  const TouchField Phone = WindowOf(1081, 2402, 3);
  const TouchField Big = WindowOf(3840, 2160, 2);
  const Case Cases[] = {
      {Desk, 30, 30}, {Desk, 80, 80}, {Desk, 51, 51}, {Phone, 20, 20}, {Phone, 90, 90}, {Big, 60, 60},
      // Beyond the paddle's reach: its centre stops 60 twips inside the left bound, 45 inside the right.
      {Desk, 2, 9},   {Desk, 101, 95}, {Phone, 0, 9},
  };
  for (const Case& C : Cases) {
    TouchSteer Touch;
    Game G;
    EXPECT_EQ(Touch.Down(1, XOf(C.FingerColumn, C.Window), 300, C.Window, 1s), 0);
    G.Play(Touch, 1s, 3s);
    EXPECT_EQ(G.Column(), C.StopsAt) << "finger over column " << C.FingerColumn << " of a " << C.Window.Width
                                     << "-pixel window";
    // Every press went the one way, and none after the paddle got there.
    EXPECT_EQ(G.Lefts + G.Rights, std::abs(C.StopsAt - 51)) << "finger over column " << C.FingerColumn;
  }
}

TEST(TouchSteer, PressesComeAtOnceThenThirtyASecondLikeAHeldKey) {
  const TouchField Window = WindowOf(1024, 768);
  TouchSteer Touch;
  Game G;
  const Time Start = 5s;
  ASSERT_EQ(Touch.Down(1, XOf(5, Window), 300, Window, Start), 0);
  EXPECT_EQ(Touch.Due(Start, G.S), KeyLeft) << "the first press waits";
  EXPECT_EQ(Touch.Due(Start + 33ms, G.S), 0) << "a second press within a thirtieth of a second";
  EXPECT_EQ(Touch.Due(Start + 34ms, G.S), KeyLeft);
  // Polled once a tick of 10, 12 or 16 ms, the presses keep to the thirtieths: 30 in a second.
  for (const Time Tick : {10ms, 12ms, 16ms}) {
    TouchSteer Held;
    Game Far;
    Far.S.PlayerX = 1425;  // the right end, 86 columns from the finger
    Held.Down(1, XOf(9, Window), 300, Window, Start);
    Far.Play(Held, Start, 1s, Tick);
    EXPECT_EQ(Far.Lefts, 30) << "presses in one second, polled every " << Tick.count() / 1'000'000 << " ms";
  }
}

TEST(TouchSteer, MovingTheFingerMovesTheTargetAndLiftingItStops) {
  const TouchField Window = WindowOf(800, 600);
  TouchSteer Touch;
  Game G;
  Touch.Down(7, XOf(40, Window), 100, Window, 0s);
  Time Now = G.Play(Touch, 0s, 2s);
  ASSERT_EQ(G.Column(), 40);
  Touch.Move(7, XOf(70, Window), 500, Window);
  Now = G.Play(Touch, Now, 2s);
  EXPECT_EQ(G.Column(), 70);
  // Dragged over the label strip, the finger asks for the field's right edge.
  Touch.Move(7, 790, 500, Window);
  Now = G.Play(Touch, Now, 2s);
  EXPECT_EQ(G.Column(), 95);
  // Lifted on its way back: the paddle stays where the last press left it.
  Touch.Move(7, XOf(20, Window), 500, Window);
  Now = G.Play(Touch, Now, 100ms);
  Touch.Up(7);
  const int Left = G.Column();
  EXPECT_LT(Left, 95);
  G.Play(Touch, Now, 2s);
  EXPECT_EQ(G.Column(), Left);
  EXPECT_FALSE(Touch.Steering());
}

TEST(TouchSteer, ALoneTapOnTheStripIsPAndSteersNothing) {
  const TouchField Window = WindowOf(1081, 2402, 3);
  TouchSteer Touch;
  Game G;
  EXPECT_EQ(Touch.Down(1, 1000, 1200, Window, 0s), KeyP);
  Touch.Move(1, XOf(10, Window), 1200, Window);  // a tap that slides onto the field
  G.Play(Touch, 0s, 1s);
  EXPECT_EQ(G.Lefts + G.Rights, 0);
  Touch.Up(1);
  EXPECT_EQ(Touch.Down(2, 1080, 0, Window, 1s), KeyP) << "the strip's far corner";
  Touch.Up(2);
  // With another finger down, a finger on the strip is no tap.
  Touch.Down(3, XOf(10, Window), 1200, Window, 2s);
  EXPECT_EQ(Touch.Down(4, 1000, 1200, Window, 2s), 0);
  // A window too narrow for any field is strip all over.
  TouchSteer Narrow;
  EXPECT_EQ(Narrow.Down(1, 50, 50, WindowOf(150, 400), 0s), KeyP);
}

TEST(TouchSteer, WhatGoesWrongWithATouchStopsThePaddleAndNothingSticks) {
  const TouchField Window = WindowOf(1024, 768);
  struct Case {
    const char* What;
    void (*Spoil)(TouchSteer&, const TouchField&);
  };
  const Case Cases[] = {
      {"a second finger", [](TouchSteer& T, const TouchField& W) { T.Down(2, XOf(90, W), 10, W, 1s); }},
      {"a second finger, lifted again",
       [](TouchSteer& T, const TouchField& W) {
         T.Down(2, XOf(90, W), 10, W, 1s);
         T.Up(2);
       }},
      {"the finger leaving the window at the left", [](TouchSteer& T, const TouchField& W) { T.Move(1, -3, 10, W); }},
      {"the finger leaving the window at the foot", [](TouchSteer& T, const TouchField& W) { T.Move(1, 10, 768, W); }},
      {"the window changing under the finger", [](TouchSteer& T, const TouchField&) { T.Stop(); }},
  };
  for (const Case& C : Cases) {
    TouchSteer Touch;
    Game G;
    Touch.Down(1, XOf(5, Window), 300, Window, 0s);
    Time Now = G.Play(Touch, 0s, 100ms);
    C.Spoil(Touch, Window);
    const int Stopped = G.Column();
    EXPECT_LT(Stopped, 51) << C.What << ": no press before it";
    Now = G.Play(Touch, Now, 1s);
    EXPECT_EQ(G.Column(), Stopped) << C.What << ": the paddle went on";
    // Coming back over the field does not start it again either.
    Touch.Move(1, XOf(80, Window), 300, Window);
    Now = G.Play(Touch, Now, 1s);
    EXPECT_EQ(G.Column(), Stopped) << C.What << ": the paddle went on once the finger came back";
    // Once every finger is up (or forgotten), the next lone finger steers.
    Touch.Up(1);
    Touch.Up(2);
    Touch.Down(3, XOf(80, Window), 300, Window, Now);
    G.Play(Touch, Now, 3s);
    EXPECT_EQ(G.Column(), 80) << C.What << ": the next finger did not steer";
  }
  // After the window changed, a finger that was down is forgotten: the next one is alone.
  TouchSteer Touch;
  Game G;
  Touch.Down(1, XOf(5, Window), 300, Window, 0s);
  Touch.Stop();
  Touch.Down(2, XOf(60, Window), 300, Window, 0s);
  G.Play(Touch, 0s, 2s);
  EXPECT_EQ(G.Column(), 60);
  // A lifted finger the steering never saw changes nothing.
  Touch.Up(99);
  EXPECT_TRUE(Touch.Steering());
}

}  // namespace
}  // namespace zintel
