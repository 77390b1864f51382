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
  // How the line goes on after "zintel: cannot open the display: ".
  std::string Cause;
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Name; }

class NoDisplay : public testing::TestWithParam<Case> {};

// The line names the display the player named, or says none was, before any words of SDL's.
TEST_P(NoDisplay, EndsWithStatusOneAndOneLineNamingWhy) {
  GameProcess Game(GetParam().Environment);
  EXPECT_EQ(Game.WaitForExit(60s), 1) << "killed by signal " << Game.Signalled();
  const std::string Said = Game.ErrorOutput();
  const std::string Start = "zintel: cannot open the display: " + GetParam().Cause;
  EXPECT_EQ(Said.substr(0, Start.size()), Start) << Said;
  EXPECT_EQ(Said.find('\n'), Said.size() - 1) << "not one line: " << Said;
}

const std::string NoServer = UnusedDisplay();

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    testing::Values(Case{"Unset", {}, "no display is named: DISPLAY and WAYLAND_DISPLAY are not set\n"},
                    Case{"NoServer", {"DISPLAY=" + NoServer}, "the X display " + NoServer + " does not answer"},
                    Case{"NoServerNoRuntimeDir",
                         {"DISPLAY=" + NoServer, "XDG_RUNTIME_DIR=/nonexistent"},
                         "the X display " + NoServer + " does not answer"},
                    // A Wayland session whose compositor is not there.
                    Case{"NoCompositor",
                         {"XDG_RUNTIME_DIR=/tmp", "WAYLAND_DISPLAY=zintel-none"},
                         "no Wayland compositor answers at zintel-none"},
                    Case{"NoCompositorNoRuntimeDir",
                         {"WAYLAND_DISPLAY=zintel-none"},
                         "the Wayland compositor zintel-none cannot be found: XDG_RUNTIME_DIR is not set"}),
    [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

// SDL's drivers that show nothing, named by the player, would leave the game playing unseen and
// deaf to Esc: refused before any is tried.
TEST(NoDisplay, ADriverThatShowsNoWindowIsRefusedByName) {
  for (const std::string Driver : {"dummy", "offscreen", "evdev"}) {
    GameProcess Game({"SDL_VIDEODRIVER=" + Driver, "DISPLAY=" + NoServer});
    EXPECT_EQ(Game.WaitForExit(60s), 1) << Driver << ": killed by signal " << Game.Signalled();
    EXPECT_EQ(Game.ErrorOutput(), "zintel: the video driver '" + Driver +
                                      "' named in SDL_VIDEODRIVER shows no window; the game plays on x11,wayland\n");
  }
}

// With too few descriptors the libraries fail in ways that blame something else, or say so on
// lines of their own: the game says what is short first.
TEST(NoDisplay, TooFewFileDescriptorsAreNamed) {
  // (The test itself leaves the game one descriptor more than a shell would.)
  for (const int Limit : {5, 6, 8}) {
    GameProcess Game({"DISPLAY=" + NoServer}, "/bin/sh",
                     {"-c", "ulimit -n " + std::to_string(Limit) + " && exec " ZINTEL_BINARY});
    EXPECT_EQ(Game.WaitForExit(60s), 1) << Limit << ": killed by signal " << Game.Signalled();
    const std::string Said = Game.ErrorOutput();
    const std::string Start = "zintel: too few file descriptors: ulimit -n allows " + std::to_string(Limit) + ", ";
    EXPECT_EQ(Said.substr(0, Start.size()), Start) << Said;
    EXPECT_EQ(Said.find('\n'), Said.size() - 1) << "not one line: " << Said;
  }
}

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

// An answer that cannot be written is no success: status 1, and one line saying so where
// standard error can take it.
TEST(CommandLineWithoutDisplay, AnAnswerThatCannotBeWrittenFails) {
  struct Case {
    const char* Redirected;
    std::string Errors;
  };
  const std::vector<Case> Cases{
      {"--help >&-", "zintel: cannot write the answer: Bad file descriptor\n"},
      {"--version >&-", "zintel: cannot write the answer: Bad file descriptor\n"},
      {"--version >/dev/full", "zintel: cannot write the answer: No space left on device\n"},
      {"--help >/dev/full", "zintel: cannot write the answer: No space left on device\n"},
      {"--help >/dev/full 2>&-", ""},
  };
  for (const Case& C : Cases) {
    GameProcess Game({}, "/bin/sh", {"-c", std::string("exec " ZINTEL_BINARY " ") + C.Redirected});
    EXPECT_EQ(Game.WaitForExit(60s), 1) << C.Redirected << ": killed by signal " << Game.Signalled();
    EXPECT_EQ(Game.ErrorOutput(), C.Errors) << C.Redirected;
  }
}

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
