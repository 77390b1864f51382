// The window drawn in its own pixels sends the screen only the runs of canvas pixels that
// changed since the last picture, gathered into rectangles: on X11 into the window's own pixels,
// on Wayland into buffers taken in turn, each of which holds an older picture until it is drawn
// on. Whatever changes from tick to tick, and however the picture is laid out, the screen must
// show exactly the last picture presented, never a pixel left over from an older one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Desktop.h"
#include "app/screen/PresentPath.h"
#include "app/screen/SurfaceScreen.h"
#include "app/screen/SurfaceStretch.h"
#include "app/linux/WaylandScreen.h"
#include "display/Canvas.h"
#include "display/Labels.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::Desktop;
using support::PlayScreen;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// The first pixel of the field that differs from Source's From stretched over To; -1 if none.
// Block is the desktop's scale the screen draws at.
long FirstWrongPixel(const Shot& S, const Canvas& Source, PixelRect From, PixelRect To, int Block) {
  for (int Y = 0; Y < To.Height; ++Y) {
    const int Row = From.Top + StretchSourceOf(Y, From.Height, To.Height, Block);
    for (int X = 0; X < To.Width; ++X) {
      const int Column = From.Left + StretchSourceOf(X, From.Width, To.Width, Block);
      if (S.At(To.Left + X, To.Top + Y) != ScreenColour(Source.Pixel(Column, Row))) {
        return static_cast<long>(Y) * To.Width + X;
      }
    }
  }
  return -1;
}

class WindowPixels : public testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    for (const std::string& Entry : Screen.GameEnvironment()) {
      const size_t Equals = Entry.find('=');
      setenv(Entry.substr(0, Equals).c_str(), Entry.substr(Equals + 1).c_str(), 1);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, Screen.GameOnX11() ? "x11" : "wayland");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Window = CreateOwnPixelsWindow("Zintel", {0, 0, ScreenWidth, ScreenHeight},
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(Window, nullptr) << SDL_GetError();
    // A compositor draws the pointer into what its screen shows, over the field.
    SDL_ShowCursor(SDL_DISABLE);
    LayOut(Labels, ScreenWidth * TwipsPerPixel, ScreenHeight * TwipsPerPixel);
  }
  void TearDown() override {
    if (Window != nullptr) SDL_DestroyWindow(Window);
    SDL_Quit();
  }

  // What the game draws its window with on this window system without a graphics card.
  std::unique_ptr<WindowScreen> ScreenOn(int Block) {
    if (Screen.GameOnX11()) return std::make_unique<SurfaceScreen>(Window, Block);
    return std::make_unique<WaylandScreen>(Window, Block);
  }

  // Presents the picture and waits until the screen shows it; a pixel left over never goes
  // away. Fails fatally: what comes after a wrong picture says nothing more.
  void ExpectShown(WindowScreen& Target, const Canvas& Source, PixelRect From, PixelRect To, const char* What,
                   int Block = 1) {
    Target.Present(Source, From, To, Labels);
    long Wrong = 0;
    const auto GiveUp = std::chrono::steady_clock::now() + support::ReactDeadline;
    do {
      SDL_PumpEvents();
      Wrong = FirstWrongPixel(Screen.Grab(), Source, From, To, Block);
      if (Wrong < 0) return;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < GiveUp);
    FAIL() << What << ": field pixel " << Wrong % To.Width << ", " << Wrong / To.Width << " is wrong; the last screen is "
           << support::KeepShot(Screen.Grab(), What);
  }

  PlayScreen Screen{GetParam(), ScreenWidth, ScreenHeight};
  DesktopSession System;  // SDL set up for the desktop as the game sets it up
  SDL_Window* Window = nullptr;
  LabelSet Labels;
};

// A picture to start from: every pixel unlike its neighbours, so a stale one shows.
Canvas Patterned(int Width, int Height) {
  Canvas Picture(Width, Height);
  for (int Py = 0; Py < Height; ++Py) {
    for (int Px = 0; Px < Width; ++Px) Picture.SetPixel(Px, Py, RGB(0, (Px * 5 + Py * 11) % 200, (Px + Py) % 3));
  }
  return Picture;
}

TEST_P(WindowPixels, ShowTheLastPictureWhateverChangedSinceTheOneBefore) {
  // The game's layout, where a canvas pixel is about 4.7 screen pixels square and changes close
  // together are sent as one; a few canvas pixels stretched large, where each run goes on its
  // own; a picture shrunk, where some canvas pixels show nowhere; and the game's layout on a
  // desktop at twice the scale, where each logical pixel is a block of 2 x 2.
  struct Layout {
    int Width, Height;
    PixelRect From, To;
    int Block;
  };
  const Layout Layouts[] = {{108, 103, {0, 0, 103, 103}, {0, 0, ScreenWidth - 160, ScreenHeight}, 1},
                            {30, 24, {3, 2, 20, 20}, {0, 0, ScreenWidth - 160, ScreenHeight}, 1},
                            {206, 216, {1, 0, 201, 216}, {0, 0, 150, 180}, 1},
                            {108, 103, {0, 0, 103, 103}, {0, 0, ScreenHeight, ScreenHeight}, 2}};
  for (const Layout& L : Layouts) {
    SCOPED_TRACE(std::to_string(L.From.Width) + " x " + std::to_string(L.From.Height) + " over " +
                 std::to_string(L.To.Width) + " x " + std::to_string(L.To.Height) + " at scale " +
                 std::to_string(L.Block));
    const std::unique_ptr<WindowScreen> Screened = ScreenOn(L.Block);
    WindowScreen& Target = *Screened;
    Canvas Picture1 = Patterned(L.Width, L.Height);
    ASSERT_NO_FATAL_FAILURE(ExpectShown(Target, Picture1, L.From, L.To, "the first picture", L.Block));

    // Ticks' worth of changes, in a fixed but arbitrary order: nineteen blips stepping
    // diagonally, once or three times with each step presented at once (ticks that come faster
    // than the screen gives its buffers back), a few pixels anywhere (outside the shown part too),
    // a band of rows, a pixel and its way back, the shown part's corners, nothing at all, and a
    // label's text changing beside them.
    std::mt19937 Pick(20261224);
    std::uniform_int_distribution<int> Column(0, L.Width - 1);
    std::uniform_int_distribution<int> Row(0, L.Height - 1);
    std::uniform_int_distribution<int> Green(0, 255);
    const int Right = L.From.Left + L.From.Width - 1;
    const int Bottom = L.From.Top + L.From.Height - 1;
    std::vector<std::pair<int, int>> Blips;
    std::vector<int32_t> Under;  // what each blip stands on
    for (int Tick = 0; Tick < 36; ++Tick) {
      const int Kind = Tick % 6;
      if (Kind == 0 || Kind == 1) {
        for (int Step = 0; Step < (Kind == 1 ? 3 : 1); ++Step) {
          if (Step > 0) Target.Present(Picture1, L.From, L.To, Labels);
          // Each blip puts back what it stood on and takes the next pixel down and to the right.
          for (size_t Blip = 0; Blip < 19; ++Blip) {
            const int B = static_cast<int>(Blip);
            if (!Under.empty()) Picture1.SetPixel(Blips[Blip].first, Blips[Blip].second, Under[Blip]);
            if (Blips.size() <= Blip) Blips.emplace_back(B * 7 % L.Width, B * 3 % L.Height);
            auto& [X, Y] = Blips[Blip];
            X = (X + 1) % L.Width;
            Y = (Y + 1) % L.Height;
          }
          Under.clear();
          for (const auto& [X, Y] : Blips) Under.push_back(Picture1.Pixel(X, Y));
          for (const auto& [X, Y] : Blips) Picture1.SetPixel(X, Y, RGB(0, 145, 0));
        }
      } else if (Kind == 2) {
        for (int N = 0; N <= Tick % 5; ++N) Picture1.SetPixel(Column(Pick), Row(Pick), RGB(0, Green(Pick), 0));
      } else if (Kind == 3) {
        const int Top = Row(Pick);
        Picture1.FilledBox(0, Top * TwipsPerPixel, L.Width * TwipsPerPixel, (Top + 6) * TwipsPerPixel,
                           RGB(0, Green(Pick), 0));
      } else if (Kind == 4) {
        const int X = Column(Pick);
        const int Y = Row(Pick);
        const int32_t Was = Picture1.Pixel(X, Y);
        Picture1.SetPixel(X, Y, RGB(255, 255, 255));
        ASSERT_NO_FATAL_FAILURE(ExpectShown(Target, Picture1, L.From, L.To, "a pixel changed", L.Block));
        Picture1.SetPixel(X, Y, Was);
      } else if (Tick % 12 == 5) {
        for (const int X : {L.From.Left, Right}) {
          for (const int Y : {L.From.Top, Bottom}) Picture1.SetPixel(X, Y, RGB(Tick, 0, 200));
        }
      }
      if (Tick % 3 == 0) Labels.Label5.Caption = "Score: " + std::to_string(Tick);
      ASSERT_NO_FATAL_FAILURE(
          ExpectShown(Target, Picture1, L.From, L.To, ("tick " + std::to_string(Tick)).c_str(), L.Block));
    }

    // Another picture, laid out otherwise, and back: each is drawn whole.
    Canvas Ending(206, 216);
    Ending.FilledBox(300, 300, 2000, 2000, RGB(255, 0, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectShown(Target, Ending, {0, 0, 201, 216}, {0, 0, ScreenWidth - 160, ScreenHeight},
                                        "another picture", L.Block));
    ASSERT_NO_FATAL_FAILURE(ExpectShown(Target, Picture1, L.From, L.To, "the canvas again", L.Block));
    Target.Repaint(Labels);
    ASSERT_NO_FATAL_FAILURE(ExpectShown(Target, Picture1, L.From, L.To, "after a repaint", L.Block));
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPixels, testing::Values(Desktop::X11, Desktop::Weston),
                         [](const testing::TestParamInfo<Desktop>& I) { return support::NameOf(I.param); });

}  // namespace
}  // namespace zintel::e2e
