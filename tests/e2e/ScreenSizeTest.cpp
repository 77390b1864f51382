// A full-screen game whose screen changes size as the player sets it with xrandr, with and without
// a window manager: the window covers the screen's new size and the game is laid out for it, a
// smaller screen and a larger one alike, and F11 twice afterwards covers the new size too.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/WindowManager.h"
#include "tests/support/Spawn.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using support::Eventually;
using support::ReactDeadline;
using support::StartDeadline;
using support::XServer;

// The game's window as it stands on the screen.
struct Stand {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

std::ostream& operator<<(std::ostream& Out, const Stand& S) {
  return Out << S.Width << " x " << S.Height << " at (" << S.Left << ", " << S.Top << ")";
}

std::optional<Stand> StandOf(const XServer& X) {
  Display* Dpy = X.Connection();
  const Window W = X.FindWindow("Zintel");
  XWindowAttributes A{};
  int Left = 0;
  int Top = 0;
  Window Child = 0;
  if (W == 0 || XGetWindowAttributes(Dpy, W, &A) == 0 ||
      XTranslateCoordinates(Dpy, W, DefaultRootWindow(Dpy), 0, 0, &Left, &Top, &Child) == 0) {
    return std::nullopt;
  }
  return Stand{Left, Top, A.width, A.height};
}

// Sets the screen's size as a player does.
void SetSize(const XServer& X, int Width, int Height) {
  support::Output({"xrandr", "-s", std::to_string(Width) + "x" + std::to_string(Height)}, {"DISPLAY=" + X.Name()},
                  std::nullopt, ReactDeadline);
  ASSERT_TRUE(Eventually([&] {
    return X.SizeNow() == std::pair{Width, Height};
  })) << "the X server did not take "
      << Width << " x " << Height;
}

// Waits until the window covers the whole screen and the game is laid out for it.
void ExpectCovered(const XServer& X, const std::string& When) {
  std::optional<Stand> Last;
  std::pair<int, int> Screen;
  const bool Came = Eventually([&] {
    Last = StandOf(X);
    Screen = X.SizeNow();
    return Last && Last->Left == 0 && Last->Top == 0 && Last->Width == Screen.first && Last->Height == Screen.second &&
           LaidOut(X.Grab());
  });
  if (Came) return;
  if (!Last) {
    ADD_FAILURE() << When << ": no window captioned Zintel shows";
  } else {
    ADD_FAILURE() << When << ": the screen is " << Screen.first << " x " << Screen.second << ", the window " << *Last
                  << (Last->Width == Screen.first && Last->Height == Screen.second
                          ? ", and the game is not laid out for it"
                          : "");
  }
}

class ScreenSizeTest : public testing::TestWithParam<bool> {};

TEST_P(ScreenSizeTest, FullScreenGameFollowsTheScreensSize) {
  const bool Managed = GetParam();
  XServer X({{1280, 1024}, {800, 600}, {1600, 1200}});
  std::optional<WindowManager> Manager;
  if (Managed) {
    Manager.emplace(X);
    ASSERT_TRUE(Manager->Up()) << Manager->Problem();
  }
  GameProcess Game({"DISPLAY=" + X.Name()}, ZINTEL_BINARY, {});
  ASSERT_NE(X.WaitForGame("Zintel", StartDeadline), 0u) << "the game did not come up: " << Game.ErrorOutput();
  ExpectCovered(X, "at start");
  for (const auto& [Width, Height] : std::vector<std::pair<int, int>>{{800, 600}, {1600, 1200}}) {
    SetSize(X, Width, Height);
    ExpectCovered(X, "after xrandr -s " + std::to_string(Width) + "x" + std::to_string(Height));
  }
  // Into a window and back: full screen again covers the size the screen has now. The keys go
  // to the window under the pointer.
  X.MovePointer(800, 600);
  X.Press(XK_F11);
  std::optional<Stand> Windowed;
  ASSERT_TRUE(Eventually([&] {
    Windowed = StandOf(X);
    return Windowed && Windowed->Width < 1600 &&
           LaidOut(Inside(X.Grab(), Windowed->Left, Windowed->Top, Windowed->Width, Windowed->Height));
  })) << "F11 did not put the game in a window laid out for it";
  X.MovePointer(Windowed->Left + Windowed->Width / 2, Windowed->Top + Windowed->Height / 2);
  X.Press(XK_F11);
  ExpectCovered(X, "after F11 twice");
  EXPECT_TRUE(Game.Running()) << Game.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, ScreenSizeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "WindowManaged" : "NoWindowManager";
                         });

}  // namespace
}  // namespace zintel::e2e
