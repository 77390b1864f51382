// A flood of faked keys: the game takes every press, in order, and still ends as soon as the
// player asks, however many presses came before the asking.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/support/Spawn.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::ExitDeadline;
using support::XServer;

// Press-and-release pairs enough to hold the game for many minutes, had it to go through the
// whole queue behind each release.
constexpr int FloodPairs = 100000;

class Flooded {
 public:
  Flooded() : Screen(640, 480), Layout{640, 480}, Game({"DISPLAY=" + Screen.Name()}) {}

  // Once the game is up, floods it with Pairs presses and releases, every Every-th of them P.
  void Flood(int Pairs, int Every = 0) {
    ASSERT_NE(Screen.WaitForGame("Zintel", support::StartDeadline), 0u) << Game.ErrorOutput();
    support::Output({ZINTEL_KEY_FLOOD_BINARY, std::to_string(Pairs), std::to_string(Every)},
                    {"DISPLAY=" + Screen.Name()}, std::nullopt, 120s);
  }

  XServer Screen;
  ScreenLayout Layout;
  GameProcess Game;
};

enum class Ending { Escape, WindowClose, Terminate, Interrupt };

void PrintTo(Ending E, std::ostream* Out) {
  constexpr const char* Names[] = {"Escape", "WindowClose", "SIGTERM", "SIGINT"};
  *Out << Names[static_cast<int>(E)];
}

class AfterAFlood : public testing::TestWithParam<Ending> {};

// Without a bound on what one pass of the loop takes in, the game would sit in the queue for
// many minutes, deaf to every one of these.
TEST_P(AfterAFlood, TheGameEndsWhenAsked) {
  Flooded F;
  F.Flood(FloodPairs);
  switch (GetParam()) {
    case Ending::Escape:
      F.Screen.Press(XK_Escape);
      break;
    case Ending::WindowClose:
      F.Screen.AskToClose(F.Screen.FindWindow("Zintel"));
      break;
    case Ending::Terminate:
      F.Game.Signal(SIGTERM);
      break;
    case Ending::Interrupt:
      F.Game.Signal(SIGINT);
      break;
  }
  EXPECT_EQ(F.Game.WaitForExit(ExitDeadline), 0) << "killed by signal " << F.Game.Signalled();
  EXPECT_EQ(F.Game.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Endings, AfterAFlood,
                         testing::Values(Ending::Escape, Ending::WindowClose, Ending::Terminate, Ending::Interrupt),
                         [](const testing::TestParamInfo<Ending>& I) {
                           std::ostringstream Name;
                           PrintTo(I.param, &Name);
                           return Name.str();
                         });

// P 101 times among the flood, each toggling the pause: only if every one of them reached the
// game, in its place among the others, does it end paused.
TEST(KeyFlood, EveryPressReachesTheGame) {
  Flooded F;
  F.Flood(FloodPairs, 999);
  const ScreenLayout& L = F.Layout;
  EXPECT_TRUE(support::WaitForPicture(
      F.Screen, "the pause notice",
      [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); },
      support::ReactDeadline, [&] { return F.Game.Running(); }));
  F.Screen.Press(XK_Escape);
  EXPECT_EQ(F.Game.WaitForExit(ExitDeadline), 0) << "killed by signal " << F.Game.Signalled();
}

}  // namespace
}  // namespace zintel::e2e
