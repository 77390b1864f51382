// The real game played with SDL's virtual controllers (PadGame.cpp, which checks what it sees and
// says so), on an Xvfb screen: built for Linux, and, given the Windows build, as the Windows
// program under Wine with a small window manager, as a desktop has one.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/support/XServer.h"
#ifdef ZINTEL_WINDOWS_PAD_GAME
#include "tests/e2e/WindowManager.h"
#include "tests/windows/WinePrefix.h"
#endif

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;

// Generous: the whole script takes some seconds; a busy machine, and Wine, take longer.
constexpr auto PlayTimeout = 300s;

void ExpectEveryCheckPassed(GameProcess& Game) {
  const std::optional<int> Exit = Game.WaitForExit(PlayTimeout);
  const std::string Said = Game.ErrorOutput();
  EXPECT_EQ(Exit, 0) << "killed by signal " << Game.Signalled() << "; it said:\n" << Said;
  EXPECT_NE(Said.find("every check passed"), std::string::npos) << "it said:\n" << Said;
}

TEST(PadGame, ControllersSteerPauseAndEndTheGameAsTheKeysDo) {
  support::XServer Screen(800, 600);
  GameProcess Game({"DISPLAY=" + Screen.Name()}, ZINTEL_PAD_GAME, {});
  ExpectEveryCheckPassed(Game);
}

#ifdef ZINTEL_WINDOWS_PAD_GAME
TEST(WinePadGame, ControllersSteerPauseAndEndTheGameAsTheKeysDo) {
  support::XServer Screen(800, 600);
  const WinePrefix Prefix(Screen.Name());
  ASSERT_TRUE(Prefix.Made) << Prefix.Problem;
  const WindowManager Manager(Screen);
  ASSERT_TRUE(Manager.Up()) << Manager.Problem();
  GameProcess Game(Prefix.Environment, ZINTEL_WINE, {ZINTEL_WINDOWS_PAD_GAME});
  ExpectEveryCheckPassed(Game);
}
#endif

}  // namespace
}  // namespace zintel::e2e
