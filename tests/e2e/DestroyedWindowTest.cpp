// Another program destroying the game's window (as xdotool's windowclose does, without asking as
// a window manager's close does): the game ends with status 1 and one line saying so, not with
// Xlib's own lines about the request the X server refused.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>

#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

TEST(DestroyedWindow, EndsTheGameWithOneLine) {
  support::XServer Screen(640, 480);
  GameProcess Game({"DISPLAY=" + Screen.Name()});
  const Window W = Screen.WaitForGame("Zintel", support::StartDeadline);
  ASSERT_NE(W, 0u) << Game.ErrorOutput();
  XDestroyWindow(Screen.Connection(), W);
  XSync(Screen.Connection(), False);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), "zintel: the game's window was destroyed by another program\n");
}

}  // namespace
}  // namespace zintel::e2e
