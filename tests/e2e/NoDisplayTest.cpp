// Without a display the game says so on one line and ends with status 1, rather than running
// on SDL's invisible stand-in; what its command line asks it answers without one.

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

// Asked on the command line with no display at all: the answer, where it goes, and the status.
struct Asked {
  const char* Name;
  std::vector<std::string> Arguments;
  int Status;
  std::string Output;
  std::string Errors;
};

void PrintTo(const Asked& A, std::ostream* Out) { *Out << A.Name; }

class CommandLineWithoutDisplay : public testing::TestWithParam<Asked> {};

TEST_P(CommandLineWithoutDisplay, AnswersOnTheRightStreamWithItsStatus) {
  const Asked& A = GetParam();
  GameProcess Game({}, ZINTEL_BINARY, A.Arguments);
  EXPECT_EQ(Game.WaitForExit(60s), A.Status) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.Output(), A.Output);
  EXPECT_EQ(Game.ErrorOutput(), A.Errors);
}

// The help, as --help and as -h, names every option and every key on standard output; its exact
// words are the game's to change.
TEST(CommandLineWithoutDisplay, HelpNamesTheOptionsAndTheKeys) {
  GameProcess Long({}, ZINTEL_BINARY, {"--help"});
  GameProcess Short({}, ZINTEL_BINARY, {"-h"});
  ASSERT_EQ(Long.WaitForExit(60s), 0) << "killed by signal " << Long.Signalled();
  ASSERT_EQ(Short.WaitForExit(60s), 0) << "killed by signal " << Short.Signalled();
  const std::string Help = Long.Output();
  EXPECT_EQ(Help.rfind("Usage: zintel", 0), 0u) << Help;
  for (const char* Named : {"--window", "-h, --help", "--version", "Left, Right", "P ", "S ", "Esc", "F11", "Alt+Enter"}) {
    EXPECT_NE(Help.find(Named), std::string::npos) << "the help does not name " << Named << ":\n" << Help;
  }
  EXPECT_EQ(Short.Output(), Help);
  EXPECT_EQ(Long.ErrorOutput(), "");
  EXPECT_EQ(Short.ErrorOutput(), "");
}

const std::string Version = "zintel " ZINTEL_VERSION "\n";
const std::string SeeHelp = "; see 'zintel --help'\n";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineWithoutDisplay,
    testing::Values(Asked{"Version", {"--version"}, 0, Version, ""},
                    Asked{"VersionInAWindow", {"--window", "--version"}, 0, Version, ""},
                    Asked{"UnknownOption", {"--windowed"}, 2, "", "zintel: unknown option '--windowed'" + SeeHelp},
                    Asked{"UnknownBeforeHelp", {"-x", "--help"}, 2, "", "zintel: unknown option '-x'" + SeeHelp},
                    Asked{"StrayArgument", {"--window", "level2"}, 2, "",
                          "zintel: unexpected argument 'level2'" + SeeHelp}),
    [](const testing::TestParamInfo<Asked>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace zintel::e2e
