// A second request to stop (SIGTERM or SIGINT) before the game has answered the first ends it at
// once, by that signal, as a program that hangs is ended by a player asking twice.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

TEST(StopSignals, ASecondBeforeTheFirstIsAnsweredEndsTheGameAtOnce) {
  support::XServer Screen(640, 480);
  GameProcess Game({"DISPLAY=" + Screen.Name()});
  ASSERT_NE(Screen.WaitForGame("Zintel", support::StartDeadline), 0u) << Game.ErrorOutput();
  // Stopped, the game cannot answer: both wait, and reach it together when it goes on.
  Game.Signal(SIGSTOP);
  Game.Signal(SIGTERM);
  Game.Signal(SIGINT);
  Game.Signal(SIGCONT);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), std::nullopt) << "it ended by itself";
  EXPECT_TRUE(Game.Signalled() == SIGTERM || Game.Signalled() == SIGINT) << "ended by signal " << Game.Signalled();
}

}  // namespace
}  // namespace zintel::e2e
