// A replay on screen whatever its file does: one that stalls (a pipe whose writer says no more)
// never holds the window, and one with more presses at one tick than a pass can take never keeps
// the player waiting for them, gone back or not. Esc, the window's close and SIGTERM are answered
// all the while, and the recording of the game closes whole: even when the game fails as it
// plays; only a game that never started leaves no recording.

#include <gtest/gtest.h>
// Xlib's macros would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "tests/e2e/GameProcess.h"
#include "tests/replays/Folder.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

const std::string Opening = "zintel replay 1\ngame 1.0.2\nseed 600\ninterval 12\n";

// The desktop game's verdict on a recording: its exit status.
std::optional<int> CheckStatus(const std::string& Path, std::string& Errors) {
  GameProcess Checking({}, ZINTEL_BINARY, {"--replay", Path, "--check"});
  const std::optional<int> Code = Checking.WaitForExit(support::ExitDeadline);
  Errors = Checking.ErrorOutput();
  return Code;
}

// How the player ends the game.
struct Ending {
  const char* Name;
  std::function<void(const support::XServer&, Window, GameProcess&)> Do;
};
void PrintTo(const Ending& E, std::ostream* Out) { *Out << E.Name; }

class StallingReplay : public testing::TestWithParam<Ending> {};

TEST_P(StallingReplay, NeverHoldsTheWindow) {
  Folder Here;
  ASSERT_FALSE(Here.Path.empty());
  const std::string Pipe = Here.Path + "/stalls.replay";
  const std::string File = Here.Path + "/game.replay";
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
  // Held open for writing, so the game's reading never sees the pipe end: it only waits.
  const int Writer = open(Pipe.c_str(), O_RDWR);
  ASSERT_GE(Writer, 0);
  const std::string Given = Opening + "3 39\n5 37\n8 3";
  ASSERT_EQ(write(Writer, Given.data(), Given.size()), static_cast<ssize_t>(Given.size()));

  support::XServer Screen(640, 480);
  GameProcess Game({"DISPLAY=" + Screen.Name()}, ZINTEL_BINARY, {"--replay", Pipe, "--record", File});
  const Window W = Screen.WaitForGame("Zintel", support::StartDeadline);
  ASSERT_NE(W, 0u) << Game.ErrorOutput();
  // Long past the ticks the pipe has given.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  GetParam().Do(Screen, W, Game);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled();
  EXPECT_EQ(Game.ErrorOutput(), "");
  close(Writer);
  // The game so far, held at the last tick the pipe gave, is recorded whole.
  std::string Errors;
  EXPECT_EQ(CheckStatus(File, Errors), 0) << Errors;
  EXPECT_NE(Read(File).find("\n5 37\n"), std::string::npos) << Read(File);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StallingReplay,
    testing::Values(Ending{"Esc", [](const support::XServer& X, Window, GameProcess&) { X.Press(XK_Escape); }},
                    Ending{"TheWindowsClose", [](const support::XServer& X, Window W, GameProcess&) { X.AskToClose(W); }},
                    Ending{"Sigterm", [](const support::XServer&, Window, GameProcess& G) { G.Signal(SIGTERM); }}),
    [](const testing::TestParamInfo<Ending>& I) { return std::string(I.param.Name); });

// Whether the replay is sent back before Esc, and by which key.
struct Sought {
  const char* Name;
  KeySym Key;
};
void PrintTo(const Sought& S, std::ostream* Out) { *Out << S.Name; }

class FloodedReplay : public testing::TestWithParam<Sought> {};

TEST_P(FloodedReplay, TwentyMillionPressesAtOneTickNeverKeepEscWaiting) {
  Folder Here;
  ASSERT_FALSE(Here.Path.empty());
  const std::string Flood = Here.Path + "/flood.replay";
  const std::string File = Here.Path + "/game.replay";
  constexpr long Presses = 20'000'000;
  {
    std::string Text = Opening;
    Text.reserve(Text.size() + Presses * 5);
    for (long N = 0; N < Presses; ++N) Text += "0 37\n";
    std::ofstream(Flood, std::ios::binary) << Text;
  }
  support::XServer Screen(640, 480);
  GameProcess Game({"DISPLAY=" + Screen.Name()}, ZINTEL_BINARY, {"--replay", Flood, "--record", File});
  const Window W = Screen.WaitForGame("Zintel", support::StartDeadline);
  ASSERT_NE(W, 0u) << Game.ErrorOutput();
  // Well into the tick's presses, which the recording keeps as the replay hands them: nothing is
  // left to hand it again, all at once, when the game ends.
  constexpr std::uintmax_t ManyPresses = std::uintmax_t{100'000} * 5;
  std::error_code Unread;
  const auto Holds = [&](std::uintmax_t Bytes) { return std::filesystem::file_size(File, Unread) > Bytes; };
  EXPECT_TRUE(support::Eventually([&] { return Holds(ManyPresses); }))
      << "the recording heard nothing of the replay while it played";
  if (GetParam().Key != NoSymbol) {
    // Far enough in that the file, written afresh, is seen to start again.
    constexpr std::uintmax_t MorePresses = 10 * ManyPresses;
    ASSERT_TRUE(support::Eventually([&] { return Holds(MorePresses); }));
    Screen.Press(GetParam().Key);
    EXPECT_TRUE(support::Eventually([&] { return !Holds(MorePresses); }))
        << "the recording was not written afresh as the replay went back";
    EXPECT_TRUE(support::Eventually([&] { return Holds(ManyPresses); }))
        << "the recording written afresh heard nothing of the replay as it played on";
  }
  Screen.Press(XK_Escape);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled();
  // Esc came between two passes' worth of the presses, not after them all.
  const std::string Recorded = Read(File);
  const long Handed = std::count(Recorded.begin(), Recorded.end(), '\n') - 5;
  RecordProperty("presses_before_esc", static_cast<int>(Handed));
  EXPECT_LT(Handed, Presses) << "Esc waited for every press the tick holds";
  EXPECT_EQ(Recorded.find("zintel replay", 1), std::string::npos) << "more than one opening";
  std::string Errors;
  EXPECT_EQ(CheckStatus(File, Errors), 0) << Errors;
}

INSTANTIATE_TEST_SUITE_P(Sought, FloodedReplay,
                         testing::Values(Sought{"Not", NoSymbol}, Sought{"BackToItsStart", XK_Home},
                                         Sought{"FiveSecondsBack", XK_Prior}),
                         [](const testing::TestParamInfo<Sought>& I) { return std::string(I.param.Name); });

// A game that fails as it plays (here its memory running out under a limit the player set, as
// `ulimit -v` does, while a replay that never ends floods it with presses) says so on one line
// and ends with status 1, and the recording of the game, which had started, is kept whole.
TEST(FailingGame, AnExceptionMidPlayKeepsTheRecordingOfTheStartedGameWhole) {
  Folder Here;
  ASSERT_FALSE(Here.Path.empty());
  const std::string Pipe = Here.Path + "/endless.replay";
  const std::string File = Here.Path + "/game.replay";
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
  // The writer, in a child of its own, ends when the game stops reading.
  const pid_t Writer = fork();
  ASSERT_GE(Writer, 0);
  if (Writer == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    const int Out = open(Pipe.c_str(), O_WRONLY);
    std::string Block = Opening + "3 39\n";
    if (Out < 0 || write(Out, Block.data(), Block.size()) < 0) _exit(1);
    Block.clear();
    for (int N = 0; N < 100'000; ++N) Block += "8 37\n";
    while (write(Out, Block.data(), Block.size()) > 0) {
    }
    _exit(0);
  }
  support::XServer Screen(640, 480);
  GameProcess Game({"DISPLAY=" + Screen.Name()}, ZINTEL_BINARY, {"--replay", Pipe, "--record", File});
  const Window W = Screen.WaitForGame("Zintel", support::StartDeadline);
  ASSERT_NE(W, 0u) << Game.ErrorOutput();
  // Well into the flood, the game's memory as it is then and a little more is all it may have.
  std::error_code Unread;
  EXPECT_TRUE(support::Eventually([&] { return std::filesystem::file_size(File, Unread) > 100'000; }))
      << "the recording heard nothing of the replay while it played";
  std::ifstream Process("/proc/" + std::to_string(Game.Pid()) + "/status");
  long Kilobytes = 0;
  for (std::string Word; Process >> Word;) {
    if (Word == "VmSize:" && Process >> Kilobytes) break;
  }
  ASSERT_GT(Kilobytes, 0);
  const rlimit Allowed{static_cast<rlim_t>(Kilobytes + 64L * 1024) * 1024, RLIM_INFINITY};
  ASSERT_EQ(prlimit(Game.Pid(), RLIMIT_AS, &Allowed, nullptr), 0) << std::strerror(errno);

  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled();
  const std::string Said = Game.ErrorOutput();
  EXPECT_EQ(Said.rfind("zintel: ", 0), 0U) << Said;
  EXPECT_EQ(std::count(Said.begin(), Said.end(), '\n'), 1) << Said;
  int Ended = 0;
  EXPECT_EQ(waitpid(Writer, &Ended, 0), Writer);
  // Kept, and closed whole at the tick it had reached.
  ASSERT_TRUE(std::filesystem::exists(File)) << "the recording of a game that had started was removed";
  const std::string Recorded = Read(File);
  EXPECT_EQ(Recorded.rfind("\nend 8 "), Recorded.rfind('\n', Recorded.size() - 2)) << "no end line";
  std::string Errors;
  EXPECT_EQ(CheckStatus(File, Errors), 0) << Errors;
}

// A game that fails before it starts (here with no display to open) leaves no recording of it:
// the name stays free.
TEST(FailingGame, AFailureBeforeTheGameStartsLeavesNoRecording) {
  Folder Here;
  ASSERT_FALSE(Here.Path.empty());
  const std::string File = Here.Path + "/game.replay";
  GameProcess Game({}, ZINTEL_BINARY, {"--record", File});
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 1) << "killed by signal " << Game.Signalled();
  const std::string Said = Game.ErrorOutput();
  EXPECT_EQ(Said.rfind("zintel: cannot open the display", 0), 0U) << Said;
  EXPECT_FALSE(std::filesystem::exists(File));
}

}  // namespace
}  // namespace zintel::e2e
