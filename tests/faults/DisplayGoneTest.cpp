// The display going away under the game, while it plays or while it is paused: the X server, or
// on Wayland the compositor. The game ends at once with status 1 and one line saying the
// connection broke, rather than spinning on a dead connection, crashing, or ending as if the
// player had asked.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "app/DisplayLoss.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"

namespace zintel::faults {
namespace {

using namespace std::chrono_literals;
using support::PlayScreen;
using support::WindowSystem;

struct Case {
  const char* Name;
  WindowSystem System;
  int ServerSignal;
  bool Paused;
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Name; }

class DisplayGone : public testing::TestWithParam<Case> {};

TEST_P(DisplayGone, EndsWithStatusOneAndOneLine) {
  PlayScreen Screen(GetParam().System, 640, 480);
  e2e::GameProcess Game(Screen.GameEnvironment());
  if (Screen.IsX11()) {
    ASSERT_NE(Screen.X.WaitForGame("Zintel", support::StartDeadline), 0U) << Game.ErrorOutput();
  } else {
    // The compositor's screen stays black until the game's first picture.
    ASSERT_TRUE(support::Eventually([&] { return Screen.X.AnythingShown(0, 0, 640, 480); }, support::StartDeadline))
        << "the game's first picture never showed; it said: " << Game.ErrorOutput() << Screen.CompositorLog();
  }
  if (GetParam().Paused) Screen.X.Press(XK_p);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(Game.Running());

  Screen.TakeAway(GetParam().ServerSignal);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled() << "; still running " << Game.Running();
  const std::string Said = Game.ErrorOutput();
  EXPECT_EQ(Said, LostDisplayLine);
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayGone,
                         testing::Values(Case{"X11KilledWhilePlaying", WindowSystem::X11, SIGKILL, false},
                                         Case{"X11KilledWhilePaused", WindowSystem::X11, SIGKILL, true},
                                         Case{"X11StoppedWhilePlaying", WindowSystem::X11, SIGTERM, false},
                                         Case{"WaylandKilledWhilePlaying", WindowSystem::Wayland, SIGKILL, false},
                                         Case{"WaylandKilledWhilePaused", WindowSystem::Wayland, SIGKILL, true},
                                         Case{"WaylandStoppedWhilePlaying", WindowSystem::Wayland, SIGTERM, false}),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::faults
