// Where the display offers no OpenGL at all, or only one that draws on the processor (as Xvfb's
// does), the game draws straight into the window's pixels: it plays and shows the field, and no
// OpenGL driver is ever loaded into the game itself.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::faults {
namespace {

using namespace std::chrono_literals;
using support::XServer;

// The OpenGL libraries and drivers mapped into a process.
std::vector<std::string> OpenGlIn(pid_t Process) {
  std::ifstream Maps("/proc/" + std::to_string(Process) + "/maps");
  std::vector<std::string> Found;
  std::string Line;
  while (std::getline(Maps, Line)) {
    for (const char* Library : {"libGL", "libEGL", "_dri.so", "libgallium", "libvulkan"}) {
      if (Line.find(Library) != std::string::npos) Found.push_back(Line.substr(Line.rfind(' ') + 1));
    }
  }
  return Found;
}

struct Case {
  const char* Name;
  std::vector<std::string> ServerOptions;
};

class SoftwarePath : public testing::TestWithParam<Case> {};

TEST_P(SoftwarePath, PlaysWithoutLoadingOpenGl) {
  XServer Screen(800, 600, GetParam().ServerOptions);
  e2e::GameProcess Game({"DISPLAY=" + Screen.Name()});
  const Window Shown = Screen.WaitForGame("Zintel", support::StartDeadline);
  ASSERT_NE(Shown, 0U) << "the game's window never came up: " << Game.ErrorOutput();
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(Game.Running()) << Game.ErrorOutput();

  const pid_t Owner = Screen.OwnerOf(Shown);
  ASSERT_GT(Owner, 0) << "the window does not name its process";
  EXPECT_EQ(OpenGlIn(Owner), std::vector<std::string>{});
  // The field sits in the left part of the screen, the labels' strip on the right.
  EXPECT_TRUE(Screen.AnythingShown(0, 0, Screen.Width() - 160, Screen.Height())) << "the field is black";

  Screen.Press(XK_Escape);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Displays, SoftwarePath,
                         testing::Values(Case{"NoOpenGl", {"-extension", "GLX"}}, Case{"SoftwareOpenGl", {}}),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::faults
