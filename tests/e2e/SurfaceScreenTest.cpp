// The window drawn in its own pixels sends the X server only the canvas rows that changed since
// the last picture: whatever changes from tick to tick, and however the picture is laid out, the
// screen must show exactly the last picture presented, never a row left over from an older one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "app/SurfaceScreen.h"
#include "app/SurfaceStretch.h"
#include "display/Canvas.h"
#include "display/Labels.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::XServer;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// The first pixel of the field that differs from Source's From stretched over To; -1 if none.
long FirstWrongPixel(const Shot& S, const Canvas& Source, PixelRect From, PixelRect To) {
  for (int Y = 0; Y < To.Height; ++Y) {
    const int Row = From.Top + StretchSourceOf(Y, From.Height, To.Height);
    for (int X = 0; X < To.Width; ++X) {
      const int Column = From.Left + StretchSourceOf(X, From.Width, To.Width);
      if (S.At(To.Left + X, To.Top + Y) != ScreenColour(Source.Pixel(Column, Row))) {
        return static_cast<long>(Y) * To.Width + X;
      }
    }
  }
  return -1;
}

class WindowPixels : public testing::Test {
 protected:
  void SetUp() override {
    setenv("DISPLAY", Screen.Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Window = SDL_CreateWindow("Zintel", 0, 0, ScreenWidth, ScreenHeight,
                              SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(Window, nullptr) << SDL_GetError();
    LayOut(Labels, ScreenWidth * TwipsPerPixel, ScreenHeight * TwipsPerPixel);
  }
  void TearDown() override {
    if (Window != nullptr) SDL_DestroyWindow(Window);
    SDL_Quit();
  }

  // Presents the picture and waits until the screen shows it; a row left over never goes away.
  void ExpectShown(SurfaceScreen& Target, const Canvas& Source, PixelRect From, PixelRect To, const char* What) {
    Target.Present(Source, From, To, Labels);
    long Wrong = 0;
    const auto GiveUp = std::chrono::steady_clock::now() + 10s;
    do {
      SDL_PumpEvents();
      Wrong = FirstWrongPixel(Screen.Grab(), Source, From, To);
      if (Wrong < 0) return;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < GiveUp);
    ADD_FAILURE() << What << ": field pixel " << Wrong % To.Width << ", " << Wrong / To.Width << " is wrong";
  }

  XServer Screen{ScreenWidth, ScreenHeight};
  SDL_Window* Window = nullptr;
  LabelSet Labels;
};

TEST_F(WindowPixels, ShowTheLastPictureWhateverChangedSinceTheOneBefore) {
  SurfaceScreen Target(Window);
  const PixelRect CanvasPart{0, 0, 103, 103};
  const PixelRect Field{0, 0, ScreenWidth - 160, ScreenHeight};
  Canvas Picture1(108, 103);
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) Picture1.SetPixel(Px, Py, RGB(0, (Px * 5 + Py * 11) % 200, (Px + Py) % 3));
  }
  ExpectShown(Target, Picture1, CanvasPart, Field, "the first picture");

  // Ticks' worth of changes: a few pixels, a band of rows, nothing at all, and a label's text
  // changing beside them, in a fixed but arbitrary order.
  std::mt19937 Pick(20261224);
  std::uniform_int_distribution<int> Column(0, 107);
  std::uniform_int_distribution<int> Row(0, 102);
  std::uniform_int_distribution<int> Green(0, 255);
  for (int Tick = 0; Tick < 40; ++Tick) {
    const int Kind = Tick % 4;
    if (Kind == 0 || Kind == 1) {
      for (int N = 0; N <= Tick % 5; ++N) Picture1.SetPixel(Column(Pick), Row(Pick), RGB(0, Green(Pick), 0));
    } else if (Kind == 2) {
      const int Top = Row(Pick);
      Picture1.FilledBox(0, Top * TwipsPerPixel, 1605, (Top + 6) * TwipsPerPixel, RGB(0, Green(Pick), 0));
    }
    if (Tick % 3 == 0) Labels.Label5.Caption = "Score: " + std::to_string(Tick);
    ExpectShown(Target, Picture1, CanvasPart, Field, ("tick " + std::to_string(Tick)).c_str());
  }

  // Another picture, laid out otherwise, and back: each is drawn whole.
  Canvas Ending(206, 216);
  Ending.FilledBox(300, 300, 2000, 2000, RGB(255, 0, 0));
  ExpectShown(Target, Ending, {0, 0, 201, 216}, Field, "another picture");
  ExpectShown(Target, Picture1, CanvasPart, Field, "the canvas again");
  Target.Repaint(Labels);
  ExpectShown(Target, Picture1, CanvasPart, Field, "after a repaint");
}

}  // namespace
}  // namespace zintel::e2e
