// A seat whose keyboard is not ready when the game starts: on sway, once a tool's virtual
// keyboard (wtype's) has come and gone, the seat still has its other keyboard but no keymap to
// give until a key is pressed on one. The game waits for it, saying so, as a client does, and
// refuses only a seat that has no keyboard at all.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Spawn.h"
#include "tests/support/StopServer.h"
#include "tests/support/Sway.h"
#include "tests/support/Waiting.h"

namespace zintel::e2e {
namespace {

constexpr const char* Waiting = "zintel: waiting for the Wayland compositor's keyboard: press a key\n";

TEST(SeatKeyboard, AfterAToolsKeyboardHasGoneTheGameWaitsForTheNextKeyAndPlays) {
  support::Sway Desktop(800, 600, 1, false);
  Desktop.TypeNow({"-k", "F23"});
  GameProcess Game(Desktop.ClientEnvironment());
  ASSERT_TRUE(support::Eventually([&] { return !Game.ErrorOutput().empty() || !Game.Running(); },
                                  support::StartDeadline));
  ASSERT_TRUE(Game.Running()) << Game.ErrorOutput();
  EXPECT_EQ(Game.ErrorOutput(), Waiting);
  // A keyboard that stays, as a player's own, on which a key is pressed at the end: its keymap
  // comes as it is plugged in, and the game opens its screen.
  const pid_t Keyboard = support::Spawn({"wtype", "-s", "86400000", "-k", "F22"}, Desktop.ToolEnvironment(), std::nullopt);
  const bool Shown = support::Eventually([&] { return !Game.Running() || Desktop.AnythingShown(0, 0, 800, 600); },
                                         support::StartDeadline);
  EXPECT_TRUE(Shown && Game.Running()) << Game.ErrorOutput();
  if (Game.Running()) Desktop.Type({"-k", "Escape"});
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), Waiting);
  support::StopServer(Keyboard, SIGKILL);
}

TEST(SeatKeyboard, ASeatWithNoKeyboardIsRefusedOnOneLine) {
  support::Sway Desktop(800, 600, 1, false, false);
  GameProcess Game(Desktop.ClientEnvironment());
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), "zintel: cannot open the display: the Wayland compositor offers no keyboard\n");
}

}  // namespace
}  // namespace zintel::e2e
