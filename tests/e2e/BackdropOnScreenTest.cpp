// The backdrops on a real screen: the game posed at each blip count that brings a new picture
// shows that picture, shrunk into the field inside the border, behind the balls and paddles.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "assets/Pictures.h"
#include "display/PictureArray.h"
#include "display/Scene.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::XServer;

struct Backdrop {
  int Blips;
  int Picture;
};

class BackdropOnScreen : public testing::TestWithParam<Backdrop> {};

TEST_P(BackdropOnScreen, ShowsThePictureInsideTheBorder) {
  const Backdrop B = GetParam();
  // The picture as the field should show it, shrunk into the play area.
  const PixelRect Area = BackdropArea(75, 75, 1470, 1395);
  Canvas Expected(108, 103);
  PictureArray Pictures(LoadPictures());
  Pictures.DrawInto(Expected, static_cast<size_t>(B.Picture), Area);

  XServer X(800, 600);
  const ScreenLayout L{800, 600};
  GameProcess Game({"DISPLAY=" + X.Name()}, ZINTEL_POSED_BINARY, {std::to_string(B.Blips)});

  // Balls and paddles cover a few of the field's pixels; everything else is the picture.
  const int Total = Area.Width * Area.Height;
  int Matching = 0;
  const auto GiveUp = std::chrono::steady_clock::now() + support::StartDeadline;
  while (std::chrono::steady_clock::now() < GiveUp && Game.Running()) {
    const Shot S = X.Grab();
    Matching = 0;
    for (int Py = Area.Top; Py < Area.Top + Area.Height; ++Py) {
      for (int Px = Area.Left; Px < Area.Left + Area.Width; ++Px) {
        Matching += L.CanvasPixel(S, Px, Py) == ScreenColour(Expected.Pixel(Px, Py));
      }
    }
    if (Matching * 100 >= Total * 98) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_GE(Matching * 100, Total * 98) << Matching << " of " << Total << " field pixels show picture "
                                        << B.Picture << "; the game said: " << Game.ErrorOutput();
  Game.Signal(SIGTERM);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0);
}

INSTANTIATE_TEST_SUITE_P(Blips, BackdropOnScreen,
                         testing::Values(Backdrop{3, 0}, Backdrop{6, 1}, Backdrop{10, 2}, Backdrop{14, 3},
                                         Backdrop{18, 4}),
                         [](const testing::TestParamInfo<Backdrop>& I) { return std::to_string(I.param.Blips) + "Blips"; });

}  // namespace
}  // namespace zintel::e2e
