// The display going away under the game, while it plays or while it is paused: the X server, or
// on Wayland the compositor. The game ends at once with status 1 and one line saying the
// connection broke, rather than spinning on a dead connection, crashing, or ending as if the
// player had asked.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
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
using support::Desktop;

struct Case {
  const char* Name;
  Desktop Kind;
  int ServerSignal;
  bool Paused;
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Name; }

class DisplayGone : public testing::TestWithParam<Case> {};

TEST_P(DisplayGone, EndsWithStatusOneAndOneLine) {
  std::optional<PlayScreen> Screen;
  try {
    Screen.emplace(GetParam().Kind, 640, 480);
  } catch (const support::DesktopUnavailable& E) {
    GTEST_SKIP() << E.what();
  }
  e2e::GameProcess Game(Screen->GameEnvironment());
  if (const support::XServer* X = Screen->GamesXServer()) {
    ASSERT_NE(X->WaitForGame("Zintel", support::StartDeadline), 0U) << Game.ErrorOutput();
  } else {
    // The compositor's screen stays black until the game's first picture.
    ASSERT_TRUE(support::Eventually([&] { return Screen->AnythingShown(0, 0, 640, 480); }, support::StartDeadline))
        << "the game's first picture never showed; it said: " << Game.ErrorOutput() << Screen->CompositorLog();
  }
  if (GetParam().Paused) Screen->Press(XK_p);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(Game.Running());

  Screen->TakeAway(GetParam().ServerSignal);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled() << "; still running " << Game.Running();
  const std::string Said = Game.ErrorOutput();
  EXPECT_EQ(Said, LostDisplayLine);
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayGone,
                         testing::Values(Case{"X11KilledWhilePlaying", Desktop::X11, SIGKILL, false},
                                         Case{"X11KilledWhilePaused", Desktop::X11, SIGKILL, true},
                                         Case{"X11StoppedWhilePlaying", Desktop::X11, SIGTERM, false},
                                         Case{"WestonKilledWhilePlaying", Desktop::Weston, SIGKILL, false},
                                         Case{"WestonKilledWhilePaused", Desktop::Weston, SIGKILL, true},
                                         Case{"WestonStoppedWhilePlaying", Desktop::Weston, SIGTERM, false},
                                         Case{"KwinKilledWhilePlaying", Desktop::Kwin, SIGKILL, false},
                                         Case{"KwinStoppedWhilePaused", Desktop::Kwin, SIGTERM, true},
                                         Case{"MutterKilledWhilePlaying", Desktop::Mutter, SIGKILL, false},
                                         Case{"MutterStoppedWhilePaused", Desktop::Mutter, SIGTERM, true},
                                         Case{"XwaylandOnMutterKilledWhilePlaying", Desktop::XwaylandOnMutter, SIGKILL,
                                              false},
                                         Case{"SwayKilledWhilePlaying", Desktop::Sway, SIGKILL, false},
                                         Case{"SwayStoppedWhilePaused", Desktop::Sway, SIGTERM, true},
                                         Case{"XwaylandOnSwayKilledWhilePlaying", Desktop::XwaylandOnSway, SIGKILL,
                                              false}),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::faults
