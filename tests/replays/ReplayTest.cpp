// Replays without a display: a game recorded by the game's own recorder checks whole; whatever is
// done to the file (a byte changed, a line dropped, cut anywhere, another format) never checks
// as whole; a game the file does not hold goes out of step at the checkpoint that shows it.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/input/KeyCodes.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayShow.h"
#include "assets/Pictures.h"
#include "tests/soak/Chaser.h"

namespace zintel {
namespace {

const PictureSet& Pictures() {
  static const PictureSet Decoded = LoadPictures();
  return Decoded;
}

ReplayVerdict Check(const std::string& Text) {
  std::stringbuf Bytes(Text);
  return CheckReplay("game.replay", Bytes, Pictures());
}

// A game played by a chasing player and recorded as --record records it.
struct RecordedGame {
  explicit RecordedGame(int Clock = 45296) : Window(12000, 9000, Clock), Form(Window, Pictures()), Rec(Into) {
    Form.Listener = &Rec;
    Form.Form_Load();
  }
  // Ticks of play, the chaser stepping every other tick, as fast as a held key repeats.
  void Play(int Ticks) {
    for (int T = 0; T < Ticks && !Window.Unloaded; ++T) {
      if (T % 2 == 0) {
        if (const int16_t Key = watch::ChaseKey(Form.State); Key != 0) Form.Form_KeyDown(Key, 0);
      }
      Form.Timer1_Timer();
    }
  }
  std::string Expected() const {
    return "ticks " + std::to_string(Ticks()) + " score " + std::to_string(Form.State.Score) + " best " +
           std::to_string(Form.State.BestScore) + " blips " + std::to_string(Form.State.BlipCount) + "\n";
  }
  int64_t Ticks() const {
    const size_t End = Into.Text.rfind("\nend ");
    return End == std::string::npos ? -1 : std::stoll(Into.Text.substr(End + 5));
  }

  NullPlatform Window;
  Form1 Form;
  ReplayText Into;
  Recorder Rec;
};

std::vector<std::string> LinesOf(const std::string& Text) {
  std::vector<std::string> Lines;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) Lines.push_back(Line + "\n");
  return Lines;
}

TEST(Replay, AGameRecordedChecksWholeWithItsFinalState) {
  RecordedGame Game;
  Game.Play(2500);
  Game.Form.Form_KeyDown(KeyP, 0);
  Game.Play(40);
  Game.Form.Form_KeyDown(KeyS, 0);
  Game.Form.Form_KeyDown(KeyP, 0);
  Game.Play(100);
  Game.Form.Form_KeyDown(KeyS, 0);
  Game.Play(500);
  Game.Form.Form_KeyDown(KeyEscape, 0);
  Game.Rec.Close(Game.Form.State);
  ASSERT_TRUE(Game.Window.Unloaded);
  EXPECT_EQ(Game.Ticks(), 3140);
  EXPECT_EQ(Game.Form.State.Gravity, False);
  const ReplayVerdict Verdict = Check(Game.Into.Text);
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_EQ(Verdict.Error, "");
  EXPECT_EQ(Verdict.Output, Game.Expected());
  EXPECT_GT(Game.Form.State.BestScore, 2) << "the chaser scores, so the blips grow";
  // The file opens with what the game was started from, and holds a checkpoint every 1000 ticks.
  const std::vector<std::string> Lines = LinesOf(Game.Into.Text);
  EXPECT_EQ(Lines.at(0), "zintel replay 1\n");
  EXPECT_EQ(Lines.at(2), "seed 45296\n");
  EXPECT_EQ(Lines.at(3), "interval 12\n");
  int Checks = 0;
  for (const std::string& Line : Lines) Checks += Line.rfind("check ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(Checks, 3);
}

TEST(Replay, TheRecordingClosesAtTheEndingAndKeepsNothingAfterIt) {
  RecordedGame Game;
  // With one blip, S lets ball 0 fall until the ending shows.
  Game.Form.Form_KeyDown(KeyS, 0);
  Game.Play(3000);
  ASSERT_TRUE(Game.Rec.Closed());
  const std::string Closed = Game.Into.Text;
  Game.Form.Form_KeyDown(KeyS, 0);
  Game.Play(100);
  EXPECT_EQ(Game.Into.Text, Closed);
  const ReplayVerdict Verdict = Check(Closed);
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_LT(Game.Ticks(), 3000);
}

TEST(Replay, HalfAnHourOfHeldKeysStaysUnderAMegabyte) {
  RecordedGame Game;
  // 150,000 ticks of 12 ms, an arrow held all the while and repeating every 40 ms, the other one
  // every five seconds.
  constexpr long Ticks = 30L * 60 * 1000 / 12;
  for (long T = 0; T < Ticks; ++T) {
    if (T * 12 / 40 != (T + 1) * 12 / 40) Game.Form.Form_KeyDown(T / 416 % 2 == 0 ? KeyLeft : KeyRight, 0);
    Game.Form.Timer1_Timer();
  }
  Game.Rec.Close(Game.Form.State);
  RecordProperty("bytes", static_cast<int>(Game.Into.Text.size()));
  EXPECT_LT(Game.Into.Text.size(), 1000000U);
  EXPECT_EQ(Check(Game.Into.Text).Status, 0);
}

// A game that goes on from a replay (a take-over) runs at the replay's interval, whatever the
// screen would give: its recording says so, to play back at the pace it was played.
TEST(Replay, AGameOnAReplaysClockRecordsTheIntervalItsTicksRunAt) {
  NullPlatform Window(12000, 9000);
  RecordedClock Clock(Window, ReplayHeader{"1.0.2", 600, 16});
  Form1 Form(Clock, Pictures());
  ReplayText Into;
  Recorder Rec(Into);
  Form.Listener = &Rec;
  Form.Form_Load();
  ASSERT_EQ(Window.Interval, 16);
  EXPECT_EQ(LinesOf(Into.Text).at(3), "interval 16\n");
  EXPECT_EQ(LinesOf(Into.Text).at(2), "seed 600\n");
}

// Played again at the ending, the game after a replay is the player's own, as the program
// started again gives: seeded from the clock, at the screen's pace, not the replay's.
TEST(Replay, AGamePlayedAgainAfterAReplayTakesTheClockAndTheScreensPace) {
  NullPlatform Window(12000, 9000, 4321);
  RecordedClock Clock(Window, ReplayHeader{"1.0.2", 600, 16});
  Form1 Form(Clock, Pictures());
  ReplayText Into;
  std::optional<Recorder> Rec(std::in_place, Into);
  Form.Listener = &*Rec;
  Form.Form_Load();
  ASSERT_EQ(Window.Interval, 16);
  Into.Text.clear();
  Rec.emplace(Into);
  Form.Listener = &*Rec;
  Form.Form_Load();
  EXPECT_EQ(Window.Interval, 12);
  EXPECT_EQ(LinesOf(Into.Text).at(2), "seed 4321\n");
  EXPECT_EQ(LinesOf(Into.Text).at(3), "interval 12\n");
}

TEST(Replay, AStateReadsBackAsItWasWritten) {
  RecordedGame Game;
  Game.Play(1200);
  const std::optional<GameState> Read = ReadStateText(StateText(Game.Form.State));
  ASSERT_TRUE(Read.has_value());
  EXPECT_TRUE(SameState(*Read, Game.Form.State));
  EXPECT_EQ(StateText(*Read), StateText(Game.Form.State));
}

// One small game, recorded whole, for the cases below to spoil.
const std::string& SmallGame() {
  static const std::string Text = [] {
    RecordedGame Game(600);
    Game.Play(700);
    // A pause is flushed with how far the game has gone.
    Game.Form.Form_KeyDown(KeyP, 0);
    Game.Play(10);
    Game.Form.Form_KeyDown(KeyP, 0);
    Game.Play(400);
    Game.Form.Form_KeyDown(KeyEscape, 0);
    Game.Rec.Close(Game.Form.State);
    return Game.Into.Text;
  }();
  return Text;
}

TEST(Replay, EveryByteChangedIsFound) {
  const std::string& Whole = SmallGame();
  ASSERT_EQ(Check(Whole).Status, 0);
  // Each byte in turn.
  for (size_t At = 0; At < Whole.size(); ++At) {
    std::string Spoilt = Whole;
    Spoilt[At] = static_cast<char>(Spoilt[At] ^ 1);  // a digit one up or down, a letter another
    const ReplayVerdict Verdict = Check(Spoilt);
    ASSERT_NE(Verdict.Status, 0) << "byte " << At;
    ASSERT_EQ(std::count(Verdict.Error.begin(), Verdict.Error.end(), '\n'), 1) << Verdict.Error;
  }
}

TEST(Replay, EveryLineDroppedOrDoubledIsFound) {
  const std::vector<std::string> Lines = LinesOf(SmallGame());
  for (size_t Dropped = 0; Dropped < Lines.size(); ++Dropped) {
    std::string Without;
    std::string Doubled;
    for (size_t I = 0; I < Lines.size(); ++I) {
      if (I != Dropped) Without += Lines[I];
      Doubled += Lines[I];
      if (I == Dropped) Doubled += Lines[I];
    }
    EXPECT_NE(Check(Without).Status, 0) << "without line " << Dropped + 1 << ": " << Lines[Dropped];
    EXPECT_NE(Check(Doubled).Status, 0) << "line " << Dropped + 1 << " twice: " << Lines[Dropped];
  }
}

TEST(Replay, AFileCutAnywherePlaysToWhereItEndsAndSaysSo) {
  const std::string& Whole = SmallGame();
  // All but the last newline: the file without it is whole (ACopyOfARecordedFile...).
  for (size_t Length = 0; Length + 1 < Whole.size(); ++Length) {
    const ReplayVerdict Verdict = Check(Whole.substr(0, Length));
    ASSERT_EQ(Verdict.Status, 2) << "cut at " << Length;
  }
  // Cut after a whole line, it plays to the last tick that line names.
  const size_t Cut = Whole.find("\nplayed ");
  ASSERT_NE(Cut, std::string::npos);
  const size_t LineEnd = Whole.find('\n', Cut + 1);
  const std::string Tick = Whole.substr(Cut + 8, LineEnd - Cut - 8);
  const ReplayVerdict Verdict = Check(Whole.substr(0, LineEnd + 1));
  EXPECT_EQ(Verdict.Error, "zintel: game.replay is cut short: it ends at tick " + Tick + "\n");
  EXPECT_EQ(Verdict.Output.rfind("ticks " + Tick + " score ", 0), 0U) << Verdict.Output;
}

// A file copied through another system, or an editor, comes back with the edges of its lines
// changed: it is still the game recorded. Anything else in a line is not the game's.
TEST(Replay, ACopyOfARecordedFileWithOtherLineEdgesChecksAsTheSameGame) {
  const std::string& Whole = SmallGame();
  const ReplayVerdict Recorded = Check(Whole);
  ASSERT_EQ(Recorded.Status, 0) << Recorded.Error;
  const auto EachLine = [&](const std::string& Ending) {
    std::string Copy;
    for (const std::string& Line : LinesOf(Whole)) Copy += Line.substr(0, Line.size() - 1) + Ending;
    return Copy;
  };
  const std::string Bom = "\xEF\xBB\xBF";
  struct Case {
    std::string What, Text;
  };
  for (const Case& C : {Case{"CRLF", EachLine("\r\n")}, Case{"a byte-order mark", Bom + Whole},
                        Case{"trailing blanks", EachLine(" \t  \n")}, Case{"no last newline", Whole.substr(0, Whole.size() - 1)},
                        Case{"all of them", Bom + EachLine(" \r\n").substr(0, EachLine(" \r\n").size() - 2)}}) {
    const ReplayVerdict Verdict = Check(C.Text);
    EXPECT_EQ(Verdict.Status, 0) << C.What << ": " << Verdict.Error;
    EXPECT_EQ(Verdict.Output, Recorded.Output) << C.What;
  }
  // Blanks or a carriage return anywhere but a line's end, a mark anywhere but the file's start:
  // a copy the game's lines do not survive.
  const size_t Second = Whole.find('\n') + 1;
  const size_t Press = Whole.find("\n0 ") + 1;
  for (const Case& C : {Case{"a leading blank", Whole.substr(0, Second) + " " + Whole.substr(Second)},
                        Case{"a blank doubled", Whole.substr(0, Press + 1) + " " + Whole.substr(Press + 1)},
                        Case{"a carriage return inside", Whole.substr(0, Press + 1) + "\r" + Whole.substr(Press + 1)},
                        Case{"a mark on the second line", Whole.substr(0, Second) + Bom + Whole.substr(Second)},
                        Case{"a line of blanks", Whole.substr(0, Second) + "  \n" + Whole.substr(Second)}}) {
    const ReplayVerdict Verdict = Check(C.Text);
    EXPECT_EQ(Verdict.Status, 2) << C.What;
    EXPECT_NE(Verdict.Error.find(" is damaged at line "), std::string::npos) << C.What << ": " << Verdict.Error;
  }
}

TEST(Replay, WhatIsNotAWholeReplayOfThisFormatIsNamed) {
  const std::string& Whole = SmallGame();
  const std::string Body = Whole.substr(Whole.find('\n') + 1);
  struct Case {
    std::string Text;
    std::string Error;
  };
  const std::vector<Case> Cases{
      {"", "zintel: game.replay is not a replay\n"},
      {"GIF89a\x01\x02", "zintel: game.replay is not a replay\n"},
      {"zintel replay 0\n" + Body, "zintel: game.replay is not a replay\n"},
      {"zintel replay 2\n" + Body, "zintel: game.replay is a replay of a newer format (2) than this game reads (1)\n"},
      {"zintel replay 01\n" + Body, "zintel: game.replay is not a replay\n"},
      {"zintel repl", "zintel: game.replay is cut short: it ends at tick 0\n"},
      {"zintel replay \n", "zintel: game.replay is not a replay\n"},
      {"zintel replay 1\ngame 1.0.2\nseed 86401\n", "zintel: game.replay is damaged at line 3\n"},
      {"zintel replay 1\ngame 1.0.2\nseed 5\ninterval 11\n", "zintel: game.replay is damaged at line 4\n"},
      {Whole + "0 37\n", "zintel: game.replay is damaged at line " + std::to_string(LinesOf(Whole).size() + 1) + "\n"},
      {"zintel replay 1\ngame 1.0.2\nseed 5\ninterval 12\n" + std::string(20000, '1') + "\n",
       "zintel: game.replay is damaged at line 5\n"},
      // A press far beyond the next checkpoint would have the check play on and on.
      {"zintel replay 1\ngame 1.0.2\nseed 5\ninterval 12\n999999999999 37\n", "zintel: game.replay is damaged at line 5\n"},
  };
  for (const Case& C : Cases) {
    const ReplayVerdict Verdict = Check(C.Text);
    EXPECT_EQ(Verdict.Status, 2) << C.Error;
    EXPECT_EQ(Verdict.Error, C.Error);
  }
}

TEST(Replay, AGameTheFileDoesNotHoldGoesOutOfStepAtTheCheckpointThatShowsIt) {
  RecordedGame Game;
  Game.Play(1500);
  // A step the recorder never heard, as a build with other rules would take one.
  Game.Form.State.PlayerX = static_cast<int16_t>(Game.Form.State.PlayerX + 15);
  Game.Play(1000);
  Game.Rec.Close(Game.Form.State);
  const ReplayVerdict Verdict = Check(Game.Into.Text);
  EXPECT_EQ(Verdict.Status, 1);
  EXPECT_EQ(Verdict.Error, "zintel: game.replay goes out of step at tick 2000\n");
  EXPECT_EQ(Verdict.Output.rfind("ticks 2000 score ", 0), 0U) << Verdict.Output;
}

TEST(Replay, AnEndedGameHearsNoMorePresses) {
  RecordedGame Game;
  Game.Play(10);
  Game.Form.Form_KeyDown(KeyEscape, 0);
  Game.Form.Form_KeyDown(KeyLeft, 0);
  Game.Rec.Close(Game.Form.State);
  EXPECT_EQ(Check(Game.Into.Text).Status, 1);
}

}  // namespace
}  // namespace zintel
