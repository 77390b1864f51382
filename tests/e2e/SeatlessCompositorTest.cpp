// A Wayland compositor that offers no keyboard (weston's headless back end has no seat at all, as
// a kiosk started without input): the game finds out before SDL, which would crash there, and
// opens its window on X11 where there is one, or says so on one line.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/support/NestedCompositor.h"
#include "tests/support/Spawn.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;

class SeatlessWeston : public support::NestedCompositor {
 public:
  SeatlessWeston() : NestedCompositor("weston-headless") {
    Server = support::Spawn({"weston", "--backend=headless-backend.so", "--socket=" + std::string(SocketName()),
                             "--idle-time=0", "--log=" + LogFile()},
                            {"XDG_RUNTIME_DIR=" + RuntimeFolder()}, std::nullopt);
    WaitUntilListening();
  }
};

TEST(SeatlessCompositor, WithNoXServerTheGameSaysThereIsNoKeyboard) {
  SeatlessWeston Compositor;
  GameProcess Game(Compositor.ClientEnvironment());
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), "zintel: cannot open the display: the Wayland compositor offers no keyboard\n");
}

// Asked for by name, Wayland alone is no better.
TEST(SeatlessCompositor, AskedForByNameTheGameSaysThereIsNoKeyboard) {
  SeatlessWeston Compositor;
  std::vector<std::string> Environment = Compositor.ClientEnvironment();
  Environment.push_back("SDL_VIDEODRIVER=wayland");
  GameProcess Game(Environment);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), "zintel: cannot open the display: the Wayland compositor offers no keyboard\n");
}

// Whichever driver comes first, an X server DISPLAY leads to takes the game.
TEST(SeatlessCompositor, WithAnXServerTheGamePlaysThere) {
  SeatlessWeston Compositor;
  support::XServer Screen(640, 480);
  for (const char* Order : {"wayland,x11", "x11,wayland"}) {
    std::vector<std::string> Environment = Compositor.ClientEnvironment();
    Environment.push_back("DISPLAY=" + Screen.Name());
    Environment.push_back(std::string("SDL_VIDEODRIVER=") + Order);
    GameProcess Game(Environment);
    EXPECT_NE(Screen.WaitForGame("Zintel", support::StartDeadline), 0u) << Order << ": " << Game.ErrorOutput();
    Game.Signal(SIGTERM);
    EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << Order << ": killed by signal " << Game.Signalled();
    ASSERT_TRUE(support::Eventually([&] { return Screen.FindWindow("Zintel") == 0; })) << Order;
  }
}

}  // namespace
}  // namespace zintel::e2e
