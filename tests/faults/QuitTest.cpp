// However the player or the desktop asks the game to stop, while it plays or while it is paused,
// it ends at once with status 0 and leaves the pointer showing.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::faults {
namespace {

using namespace std::chrono_literals;
using support::XServer;

enum class Ask { WindowManagerClose, Interrupt, Terminate };

struct Case {
  const char* Name;
  Ask How;
  bool Paused;
};

class Quit : public testing::TestWithParam<Case> {};

TEST_P(Quit, EndsWithStatusZeroAndThePointerBack) {
  XServer Screen(800, 600);
  e2e::GameProcess Game({"DISPLAY=" + Screen.Name()});
  const Window Shown = Screen.WaitForGame("Zintel", support::StartDeadline);
  ASSERT_NE(Shown, 0U) << "the game's window never came up with the pointer hidden: " << Game.ErrorOutput();
  if (GetParam().Paused) {
    Screen.Press(XK_p);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(Game.Running()) << "the pause ended the game";
  } else {
    std::this_thread::sleep_for(500ms);
  }

  switch (GetParam().How) {
    case Ask::WindowManagerClose:
      Screen.AskToClose(Shown);
      break;
    case Ask::Interrupt:
      Game.Signal(SIGINT);
      break;
    case Ask::Terminate:
      Game.Signal(SIGTERM);
      break;
  }
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled() << "; said: " << Game.ErrorOutput();
  EXPECT_EQ(Game.ErrorOutput(), "");
  EXPECT_TRUE(Screen.PointerShows());
}

INSTANTIATE_TEST_SUITE_P(Requests, Quit,
                         testing::Values(Case{"CloseWhilePlaying", Ask::WindowManagerClose, false},
                                         Case{"CloseWhilePaused", Ask::WindowManagerClose, true},
                                         Case{"InterruptWhilePlaying", Ask::Interrupt, false},
                                         Case{"InterruptWhilePaused", Ask::Interrupt, true},
                                         Case{"TerminateWhilePlaying", Ask::Terminate, false},
                                         Case{"TerminateWhilePaused", Ask::Terminate, true}),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::faults
