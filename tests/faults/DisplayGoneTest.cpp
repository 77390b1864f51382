// The X server going away under the game, while it plays or while it is paused: the game ends at
// once with status 1 and one line saying the connection broke, rather than spinning on a dead
// connection or crashing.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/DisplayLoss.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/XServer.h"

namespace zintel::faults {
namespace {

using namespace std::chrono_literals;
using support::XServer;

struct Case {
  const char* Name;
  int ServerSignal;
  bool Paused;
};

class DisplayGone : public testing::TestWithParam<Case> {};

TEST_P(DisplayGone, EndsWithStatusOneAndOneLine) {
  XServer Screen(640, 480);
  e2e::GameProcess Game({"DISPLAY=" + Screen.Name()});
  ASSERT_NE(Screen.WaitForGame("Zintel", 60s), 0U) << Game.ErrorOutput();
  if (GetParam().Paused) Screen.Press(XK_p);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(Game.Running());

  Screen.Kill(GetParam().ServerSignal);
  EXPECT_EQ(Game.WaitForExit(5s), 1) << "killed by signal " << Game.Signalled() << "; still running " << Game.Running();
  const std::string Said = Game.ErrorOutput();
  EXPECT_EQ(Said, LostDisplayLine);
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayGone,
                         testing::Values(Case{"KilledWhilePlaying", SIGKILL, false},
                                         Case{"KilledWhilePaused", SIGKILL, true},
                                         Case{"StoppedWhilePlaying", SIGTERM, false}),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::faults
