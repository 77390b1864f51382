// The real game recording itself on an X server: a game played with --record and ended with Esc
// checks whole, and ends as its labels showed; one killed outright keeps what was played up to a
// second before; a recording that cannot be written stops without stopping the game.

#include <gtest/gtest.h>
// Xlib's macros would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/GameProcess.h"
#include "tests/replays/Folder.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::Desktop;
using support::PlayScreen;

// The ticks the last "played" line of a recording says.
long LastPlayed(const std::string& Text) {
  const size_t At = Text.rfind("\nplayed ");
  return At == std::string::npos ? -1 : std::atol(Text.c_str() + At + 8);
}

struct Checked {
  std::optional<int> Code;
  std::string Output;
  std::string Errors;
};

Checked Check(const std::string& Path) {
  GameProcess Checking({}, ZINTEL_BINARY, {"--replay", Path, "--check"});
  Checked Result;
  Result.Code = Checking.WaitForExit(support::ExitDeadline);
  Result.Output = Checking.Output();
  Result.Errors = Checking.ErrorOutput();
  return Result;
}

// A number after Word in the check's line.
long Field(const std::string& Line, const std::string& Word) {
  const size_t At = Line.find(" " + Word + " ");
  return At == std::string::npos ? -99999 : std::atol(Line.c_str() + At + Word.size() + 2);
}

class Recording : public testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Here.Path.empty());
    try {
      Screen.emplace(GetParam(), ScreenWidth, ScreenHeight);
    } catch (const support::DesktopUnavailable& E) {
      GTEST_SKIP() << E.what();
    }
  }
  // The game started with --record, its first picture up.
  void Start(const std::string& Binary, const std::vector<std::string>& Arguments) {
    Game.emplace(Screen->GameEnvironment(), Binary, Arguments);
    const ScreenLayout L{800, 600};
    ASSERT_TRUE(WaitFor("the title", [&](const Shot& S) {
      return ShowsText(S, L.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel");
    })) << Game->ErrorOutput();
  }
  std::optional<Shot> WaitFor(const std::string& What, const std::function<bool(const Shot&)>& Holds) {
    return support::WaitForPicture([this] { return Screen->Grab(); }, What, Holds, support::StartDeadline,
                                   [this] { return Game->Running(); });
  }

  int ScreenWidth = 800;
  int ScreenHeight = 600;
  Folder Here;
  std::string File = Here.Path + "/game.replay";
  std::optional<PlayScreen> Screen;
  std::optional<GameProcess> Game;
};

TEST_P(Recording, AGameEndedWithEscChecksWholeAndEndsAsItsLabelsShowed) {
  Start(ZINTEL_BINARY, {"--record", File});
  const ScreenLayout L{800, 600};
  // The band says the game is being kept, and nothing else.
  EXPECT_TRUE(WaitFor("the recording said", [&](const Shot& S) {
    return ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop(), "Recording") &&
           Blank(S, L.LabelLeft(), ScreenLayout::BandTop() + 16, 18);
  }));
  Screen->Press(XK_Right, 5);
  Screen->Hold(XK_Left, 1500ms);
  Screen->Press(XK_s);
  Screen->Press(XK_s);
  Screen->Hold(XK_Right, 1000ms);
  // Paused, the labels stay as the last tick left them.
  Screen->Press(XK_p);
  const std::optional<Shot> Paused =
      WaitFor("the pause notice", [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); });
  ASSERT_TRUE(Paused);
  Screen->Press(XK_Escape);
  ASSERT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();

  const Checked Result = Check(File);
  EXPECT_EQ(Result.Code, 0) << Result.Errors;
  EXPECT_EQ(Result.Errors, "");
  ASSERT_EQ(Result.Output.rfind("ticks ", 0), 0U) << Result.Output;
  const long Score = Field(Result.Output, "score");
  const long Best = Field(Result.Output, "best");
  const long Blips = Field(Result.Output, "blips");
  EXPECT_TRUE(ShowsText(*Paused, L.LabelLeft(), L.ScoreTop(), "Score: " + std::to_string(Score))) << Result.Output;
  // The blips label shows the count from before the last tick grew it, if it did.
  const bool Grew = Score == Best && Best >= 2 && Best % 2 == 0;
  EXPECT_TRUE(ShowsText(*Paused, L.LabelLeft(), L.BlipsTop(), "Blips: " + std::to_string(Blips)) ||
              (Grew && ShowsText(*Paused, L.LabelLeft(), L.BlipsTop(), "Blips: " + std::to_string(Blips - 1))))
      << Result.Output;
  // The window's own keys are not the game's: none of them was pressed, and every press is there.
  const std::string Text = Read(File);
  EXPECT_NE(Text.find(" 83\n"), std::string::npos) << "the S presses";
  EXPECT_NE(Text.find(" 27\n"), std::string::npos) << "the Esc";
}

TEST_P(Recording, AGameKilledOutrightPlaysBackToItsLastSecond) {
  Start(ZINTEL_BINARY, {"--record", File});
  Screen->Hold(XK_Left, 1000ms);
  Screen->Press(XK_Right, 3);
  // A second later the file has been flushed again, with the ticks played since.
  ASSERT_TRUE(support::Eventually([&] { return LastPlayed(Read(File)) > 0; }));
  const long Before = LastPlayed(Read(File));
  std::this_thread::sleep_for(1500ms);
  const long Later = LastPlayed(Read(File));
  EXPECT_GT(Later, Before) << "no flush in a second and a half";
  Game->Signal(SIGKILL);
  Game->WaitForExit(support::ExitDeadline);
  ASSERT_EQ(Game->Signalled(), SIGKILL);

  const Checked Result = Check(File);
  EXPECT_EQ(Result.Code, 2);
  const long Ends = Field(" " + Result.Output, "ticks");
  EXPECT_GE(Ends, Later);
  EXPECT_EQ(Result.Errors, "zintel: " + File + " is cut short: it ends at tick " + std::to_string(Ends) + "\n");
}

TEST_P(Recording, AFailedWriteStopsTheRecordingNotTheGameAndTheGameEndsWithStatusOne) {
  // A file size limit the recording soon reaches; the write then fails as on a full disk. On
  // Wayland the limit would hold the buffers the game shares with the compositor too.
  if (GetParam() != Desktop::X11) GTEST_SKIP() << "a file size limit holds the game's Wayland buffers too";
  Start("/bin/sh", {"-c", "ulimit -f 1; exec \"$0\" --record \"$1\"", ZINTEL_BINARY, File});
  Screen->Press(XK_Right, 300);
  const std::string Said = "zintel: the recording into " + File + " has stopped: File too large; the game plays on\n";
  EXPECT_TRUE(support::Eventually([&] { return Game->ErrorOutput() == Said || !Game->Running(); }));
  EXPECT_TRUE(Game->Running()) << Game->ErrorOutput();
  Screen->Press(XK_Escape);
  EXPECT_EQ(Game->WaitForExit(support::ExitDeadline), 1);
  EXPECT_EQ(Game->ErrorOutput(), Said);
}

// The lines of a recording that hold presses, in order.
std::vector<std::string> PressesOf(const std::string& Text) {
  std::vector<std::string> Presses;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) {
    if (!Line.empty() && Line.front() >= '0' && Line.front() <= '9') Presses.push_back(Line);
  }
  return Presses;
}

TEST_P(Recording, ATakeOverFromAReplayRecordsTheReplayedPartAndWhatFollowsAsOneGame) {
  const std::string Kept = ZINTEL_REPLAYS "/ending.replay";
  Start(ZINTEL_BINARY, {"--replay", Kept, "--record", File});
  // Faster, then the player's own press takes over.
  Screen->Press(XK_Up);
  const ScreenLayout L{800, 600};
  EXPECT_TRUE(WaitFor("the replay at twice its pace", [&](const Shot& S) {
    return ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop(), "Recording") &&
           ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop() + 16, "Replay at 2x");
  }));
  std::this_thread::sleep_for(1500ms);
  Screen->Press(XK_Right);
  // The game is the player's now: the band says only that it is kept.
  EXPECT_TRUE(WaitFor("the band's recording alone", [&](const Shot& S) {
    return ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop(), "Recording") &&
           Blank(S, L.LabelLeft(), ScreenLayout::BandTop() + 16, 17);
  }));
  Screen->Hold(XK_Left, 800ms);
  Screen->Press(XK_Escape);
  ASSERT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();

  const Checked Result = Check(File);
  EXPECT_EQ(Result.Code, 0) << Result.Errors;
  // The recorded presses up to the take-over, then the player's.
  const std::vector<std::string> Replayed = PressesOf(Read(Kept));
  const std::vector<std::string> Now = PressesOf(Read(File));
  size_t Same = 0;
  while (Same < Now.size() && Same < Replayed.size() && Now[Same] == Replayed[Same]) ++Same;
  EXPECT_GT(Same, 20U) << "the replayed part is not the recorded game's";
  ASSERT_LT(Same, Now.size());
  EXPECT_NE(Now[Same].find(" 39"), std::string::npos) << "the take-over is the first press of the player's: " << Now[Same];
}

TEST_P(Recording, ATakeOverAfterSeeksRecordsTheFileAfreshAsOneGame) {
  const std::string Kept = ZINTEL_REPLAYS "/ending.replay";
  Start(ZINTEL_BINARY, {"--replay", Kept, "--record", File});
  // The file keeps the game as the replay plays it, until the replay goes back and on.
  EXPECT_TRUE(support::Eventually([&] { return PressesOf(Read(File)).size() > 3; }))
      << "the recording kept nothing while the replay played";
  // Paused, to the start and five seconds on, taken over there: the keys are handled in order,
  // and the paused replay plays no tick between them however slowly they come.
  Screen->Press(XK_p);
  Screen->Press(XK_Home);
  Screen->Press(XK_Next);
  Screen->Press(XK_Right);
  Screen->Hold(XK_Left, 500ms);
  Screen->Press(XK_Escape);
  ASSERT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();

  const Checked Result = Check(File);
  EXPECT_EQ(Result.Code, 0) << Result.Errors;
  // One game, written afresh from its opening: the replay's presses before the tick taken over at,
  // then the player's.
  const std::string Text = Read(File);
  EXPECT_EQ(Text.find("zintel replay", 1), std::string::npos) << "more than one opening";
  std::vector<std::string> Before;
  for (const std::string& Press : PressesOf(Read(Kept))) {
    if (std::stoll(Press) < 416) Before.push_back(Press);
  }
  const std::vector<std::string> Now = PressesOf(Text);
  ASSERT_GT(Now.size(), Before.size());
  EXPECT_EQ(std::vector<std::string>(Now.begin(), Now.begin() + static_cast<long>(Before.size())), Before);
  EXPECT_EQ(Now[Before.size()], "416 39");
}

TEST_P(Recording, PPausesAReplayWithoutPausingItsGame) {
  Start(ZINTEL_BINARY, {"--replay", ZINTEL_REPLAYS "/hour.replay"});
  const ScreenLayout L{800, 600};
  const int Band = ScreenLayout::BandTop();
  // The strip's free band says a replay is playing, and how to take over.
  EXPECT_TRUE(WaitFor("the replay's words", [&](const Shot& S) {
    return ShowsText(S, L.LabelLeft(), Band, "Replay at 1x") && ShowsText(S, L.LabelLeft(), Band + 48, "Left, Right: play");
  }));
  Screen->Press(XK_p);
  EXPECT_TRUE(WaitFor("the replay paused", [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), Band, "Replay paused"); }));
  // Paused, the field stays as it is, and the game's own pause notice never shows.
  std::optional<Shot> Before;
  ASSERT_TRUE(support::Eventually([&] {
    const Shot A = Screen->Grab();
    std::this_thread::sleep_for(500ms);
    const Shot B = Screen->Grab();
    Before = B;
    return SameField(L, A, B);
  }));
  EXPECT_TRUE(Blank(*Before, L.LabelLeft(), L.PauseTop(), 12));
  Screen->Press(XK_p);
  EXPECT_TRUE(WaitFor("the replay going on", [&](const Shot& S) { return !SameField(L, *Before, S); }));
  Screen->Press(XK_Escape);
  EXPECT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();
}

// The band's lines, from its top, are these (any line where one is empty), at the smallest
// window the game allows.
bool BandSays(const Shot& S, const std::vector<std::string>& Lines) {
  const ScreenLayout L{263, 305};
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (!Lines[I].empty() && !ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop() + 16 * static_cast<int>(I), Lines[I])) return false;
  }
  return true;
}

class SmallestWindow : public Recording {
 protected:
  SmallestWindow() {
    ScreenWidth = 263;
    ScreenHeight = 305;
  }
  void Start(const std::vector<std::string>& Arguments) {
    Game.emplace(Screen->GameEnvironment(), ZINTEL_BINARY, Arguments);
    ASSERT_TRUE(WaitFor("the title", [&](const Shot& S) {
      return ShowsText(S, ScreenLayout{263, 305}.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel");
    })) << Game->ErrorOutput();
  }
  void Expect(const std::string& What, const std::vector<std::string>& Lines) {
    EXPECT_TRUE(WaitFor(What, [&](const Shot& S) { return BandSays(S, Lines); })) << What;
  }
};

TEST_P(SmallestWindow, TheBandSaysTheRecordingWhereTheReplayIsItsSpeedAndTheRecordedPauseWhole) {
  // pauses-and-gravity.replay: 8100 ticks of 10 ms; its game pauses itself at tick 6600 for 60 ticks.
  Start({"--replay", ZINTEL_REPLAYS "/pauses-and-gravity.replay", "--record", File});
  Screen->Press(XK_p);
  Screen->Press(XK_Home);
  Expect("the start, paused", {"Recording", "Replay paused", "0:00 / 1:21", "tick 0", "Left, Right: play"});
  Screen->Press(XK_End);
  Expect("the end", {"Recording", "The replay ended", "1:21 / 1:21", "tick 8100", "Left, Right: play"});
  Screen->Press(XK_Page_Up, 3);
  Expect("fifteen seconds back", {"Recording", "Replay paused", "1:06 / 1:21", "tick 6600", "Left, Right: play"});
  Screen->Press(XK_Down, 2);
  Screen->Press(XK_p);
  Expect("the recorded game's own pause, slowly", {"Recording", "Replay at 1/4x", "1:06 / 1:21", "",
                                                  "Recorded: paused"});
  Screen->Press(XK_Right);
  EXPECT_TRUE(WaitFor("the band empty", [&](const Shot& S) {
    return Blank(S, ScreenLayout{263, 305}.LabelLeft(), ScreenLayout::BandTop() + 16, 18);
  }));
  Screen->Press(XK_Escape);
  ASSERT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();
  const Checked Result = Check(File);
  EXPECT_EQ(Result.Code, 0) << Result.Errors;
}

TEST_P(SmallestWindow, AReplayReachingTheEndingSaysItEndedTheBestScoreAndTheLength) {
  Start({"--replay", ZINTEL_REPLAYS "/ending.replay"});
  Screen->Press(XK_End);
  Expect("the ending's words", {"The replay ended", "Best 38 in 0:16", "Enter: play again", "Esc: quit"});
  Screen->Press(XK_Escape);
  EXPECT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();
}

TEST_P(SmallestWindow, ADamagedReplaySaysTheLineAsTheCheckDoes) {
  std::string Text = Read(ZINTEL_REPLAYS "/ending.replay");
  // Line 1500 of 2019, a press, with a letter in its tick.
  size_t At = 0;
  for (int Line = 1; Line < 1500; ++Line) At = Text.find('\n', At) + 1;
  Text.insert(At + 1, "x");
  const std::string Damaged = Here.Path + "/damaged.replay";
  std::ofstream(Damaged, std::ios::binary) << Text;
  Start({"--replay", Damaged});
  Screen->Press(XK_End);
  EXPECT_TRUE(WaitFor("the damage", [&](const Shot& S) {
    return BandSays(S, {"Replay damaged", "at line 1500"});
  }));
  Screen->Press(XK_Escape);
  EXPECT_EQ(Game->WaitForExit(support::ExitDeadline), 0) << Game->ErrorOutput();
  const Checked Result = Check(Damaged);
  EXPECT_EQ(Result.Errors, "zintel: " + Damaged + " is damaged at line 1500\n");
}

INSTANTIATE_TEST_SUITE_P(Desktops, SmallestWindow, testing::Values(Desktop::X11, Desktop::Weston),
                         [](const testing::TestParamInfo<Desktop>& I) { return std::string(support::NameOf(I.param)); });

// On X11, and natively on Wayland (weston nested in an X server).
INSTANTIATE_TEST_SUITE_P(Desktops, Recording, testing::Values(Desktop::X11, Desktop::Weston),
                         [](const testing::TestParamInfo<Desktop>& I) { return std::string(support::NameOf(I.param)); });

// Every end the game lives to see closes the recording whole, and ends the game as it always has:
// by the signal that asked it to, or with status 1 where its display or window went.
struct End {
  const char* Name;
  Desktop Kind;
  std::function<void(PlayScreen&, GameProcess&)> Do;
  std::optional<int> Exit;  // or else ended by this signal:
  int Signal = 0;
};
void PrintTo(const End& E, std::ostream* Out) { *Out << E.Name; }

class RecordingEnd : public testing::TestWithParam<End> {};

TEST_P(RecordingEnd, ClosesTheRecordingWhole) {
  Folder Here;
  const std::string File = Here.Path + "/game.replay";
  std::optional<PlayScreen> Screen;
  try {
    Screen.emplace(GetParam().Kind, 640, 480);
  } catch (const support::DesktopUnavailable& E) {
    GTEST_SKIP() << E.what();
  }
  GameProcess Game(Screen->GameEnvironment(), ZINTEL_BINARY, {"--record", File});
  const ScreenLayout L{640, 480};
  ASSERT_TRUE(support::WaitForPicture([&] { return Screen->Grab(); }, "the title", [&](const Shot& S) {
    return ShowsText(S, L.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel");
  }, support::StartDeadline, [&] { return Game.Running(); })) << Game.ErrorOutput();
  Screen->Press(XK_Right, 5);
  Screen->Hold(XK_Left, 700ms);
  GetParam().Do(*Screen, Game);
  const std::optional<int> Exited = Game.WaitForExit(support::ExitDeadline);
  EXPECT_EQ(Exited, GetParam().Exit) << "ended by signal " << Game.Signalled() << "; " << Game.ErrorOutput();
  if (!GetParam().Exit) {
    EXPECT_EQ(Game.Signalled(), GetParam().Signal);
  }

  const Checked Result = Check(File);
  EXPECT_EQ(Result.Code, 0) << Result.Errors;
  EXPECT_EQ(Result.Errors, "");
  EXPECT_GT(Field(" " + Result.Output, "ticks"), 20) << Result.Output;
}

void Send(GameProcess& Game, int Signal) { Game.Signal(Signal); }

void DestroyWindow(PlayScreen& Screen) {
  const support::XServer& X = *Screen.GamesXServer();
  XDestroyWindow(X.Connection(), X.FindWindow("Zintel"));
  XSync(X.Connection(), False);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RecordingEnd,
    testing::Values(End{"TheTerminalClosed", Desktop::X11, [](PlayScreen&, GameProcess& G) { Send(G, SIGHUP); }, {}, SIGHUP},
                    End{"Quit", Desktop::X11, [](PlayScreen&, GameProcess& G) { Send(G, SIGQUIT); }, {}, SIGQUIT},
                    End{"Terminated", Desktop::X11, [](PlayScreen&, GameProcess& G) { Send(G, SIGTERM); }, 0},
                    End{"WindowDestroyed", Desktop::X11, [](PlayScreen& S, GameProcess&) { DestroyWindow(S); }, 1},
                    End{"XServerGone", Desktop::X11, [](PlayScreen& S, GameProcess&) { S.TakeAway(SIGKILL); }, 1},
                    End{"CompositorGone", Desktop::Weston, [](PlayScreen& S, GameProcess&) { S.TakeAway(SIGKILL); }, 1}),
    [](const testing::TestParamInfo<End>& I) { return std::string(I.param.Name); });

// Refused before any window: with no display at all, the game would otherwise say there is none.
TEST(RecordingRefused, AFileThatExistsOrCannotBeMadeIsRefusedOnOneLine) {
  Folder Here;
  const std::string Existing = Here.Path + "/kept.replay";
  std::ofstream(Existing) << "a player's own file\n";
  struct Case {
    std::string File;
    std::string Why;
  };
  for (const Case& C : {Case{Existing, "File exists"}, Case{Here.Path + "/no/such/folder.replay", "No such file or directory"},
                        Case{Here.Path, "File exists"}}) {
    GameProcess Game({}, ZINTEL_BINARY, {"--record", C.File});
    EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 2);
    EXPECT_EQ(Game.ErrorOutput(), "zintel: cannot record into " + C.File + ": " + C.Why + "\n");
  }
  EXPECT_EQ(Read(Existing), "a player's own file\n");
}

// A replay that cannot be read is refused on one line before any window, and the recording asked
// for with it is never made: its name stays free.
TEST(RecordingRefused, AReplayThatCannotBeReadLeavesNoRecordingBehind) {
  Folder Here;
  const std::string File = Here.Path + "/new.replay";
  struct Case {
    std::string Replay;
    std::string Why;
  };
  for (const Case& C : {Case{Here.Path, "Is a directory"}, Case{"/proc/self/mem", "Input/output error"},
                        Case{Here.Path + "/none.replay", "No such file or directory"}}) {
    for (const bool Checked : {false, true}) {
      GameProcess Game({}, ZINTEL_BINARY,
                       Checked ? std::vector<std::string>{"--replay", C.Replay, "--check"}
                               : std::vector<std::string>{"--replay", C.Replay, "--record", File});
      EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 2) << C.Replay << " killed by signal " << Game.Signalled();
      EXPECT_EQ(Game.ErrorOutput(), "zintel: cannot read " + C.Replay + ": " + C.Why + "\n");
      EXPECT_FALSE(std::filesystem::exists(File)) << C.Replay;
    }
  }
}

}  // namespace
}  // namespace zintel::e2e
