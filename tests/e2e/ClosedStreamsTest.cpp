// Started with its standard streams closed, the game opens them on /dev/null before anything
// else: the display's connection never takes descriptor 2, to receive what is meant for standard
// error.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

TEST(ClosedStreams, AreOpenedOnDevNull) {
  support::XServer Screen(640, 480);
  GameProcess Game({"DISPLAY=" + Screen.Name()}, "/bin/sh", {"-c", "exec " ZINTEL_BINARY " <&- >&- 2>&-"});
  ASSERT_NE(Screen.WaitForGame("Zintel", support::StartDeadline), 0u);
  for (const int Fd : {0, 1, 2}) {
    std::error_code Gone;
    const std::string Path = "/proc/" + std::to_string(Game.Pid()) + "/fd/" + std::to_string(Fd);
    EXPECT_EQ(std::filesystem::read_symlink(Path, Gone).string(), "/dev/null") << Fd << ": " << Gone.message();
  }
  Game.Signal(SIGTERM);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled();
}

}  // namespace
}  // namespace zintel::e2e
