// Without a display the game says so on one line and ends with status 1, rather than running
// on SDL's invisible stand-in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;

// A display number no X server here answers to.
std::string UnusedDisplay() {
  for (int N = 4999;; ++N) {
    const std::string Socket = "/tmp/.X11-unix/X" + std::to_string(N);
    const std::string Lock = "/tmp/.X" + std::to_string(N) + "-lock";
    if (access(Socket.c_str(), F_OK) != 0 && access(Lock.c_str(), F_OK) != 0) return ":" + std::to_string(N);
  }
}

struct Case {
  const char* Name;
  std::vector<std::string> Environment;
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Name; }

class NoDisplay : public testing::TestWithParam<Case> {};

TEST_P(NoDisplay, EndsWithStatusOneAndOneLineSayingSo) {
  GameProcess Game(GetParam().Environment);
  EXPECT_EQ(Game.WaitForExit(60s), 1) << "killed by signal " << Game.Signalled();
  const std::string Said = Game.ErrorOutput();
  const std::string Start = "zintel: cannot open the display: ";
  EXPECT_EQ(Said.substr(0, Start.size()), Start) << Said;
  EXPECT_GT(Said.size(), Start.size() + 1) << "no reason given";
  EXPECT_EQ(Said.find('\n'), Said.size() - 1) << "not one line: " << Said;
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplay,
                         testing::Values(Case{"Unset", {}}, Case{"NoServer", {"DISPLAY=" + UnusedDisplay()}},
                                         Case{"NoServerNoRuntimeDir",
                                              {"DISPLAY=" + UnusedDisplay(), "XDG_RUNTIME_DIR=/nonexistent"}},
                                         // A Wayland session whose compositor is not there.
                                         Case{"NoCompositor", {"XDG_RUNTIME_DIR=/tmp", "WAYLAND_DISPLAY=zintel-none"}}),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::e2e
