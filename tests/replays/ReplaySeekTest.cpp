// A replay shown, without a display: a seek lands exactly where playing from the start gets to,
// at every moment of the kept games, whatever moment it leaves and paused or not; the keys go
// back and on as far as they say; slow motion slows the ticks; and a take-over after seeks
// records the replay's presses up to its tick, then the player's, as one game that checks.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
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
#include "display/Labels.h"
#include "display/Presentation.h"

namespace zintel {
namespace {

const PictureSet& Pictures() {
  static const PictureSet Decoded = LoadPictures();
  return Decoded;
}

std::string Kept(const std::string& Name) {
  std::ifstream In(std::string(ZINTEL_REPLAYS) + "/" + Name, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// A replay shown on a window with no display, as the game shows it, once the passes of its loop
// have read it whole (or, not Whole, as the first pass has), recorded into Recording if any.
struct Shown {
  explicit Shown(const std::string& Text, GameRecording* Recording = nullptr, bool Whole = true) {
    std::string Refusal;
    Show = ReplayShow::Open(std::make_unique<std::stringbuf>(Text), "game.replay", Refusal);
    if (!Show) throw std::runtime_error(Refusal);
    do {
      Show->ReadOnAPass();
    } while (Whole && !Show->AllRead());
    Clock = std::make_unique<RecordedClock>(Window, Show->Header());
    Form = std::make_unique<Form1>(*Clock, Pictures());
    if (Recording != nullptr) Show->RecordInto(*Recording, *Form);
    Form->Form_Load();
  }
  // One tick of the window's timer, as the loop runs it.
  void TimerTick() {
    for (int Count = 0; Show->BeforeTick(*Form, Count); ++Count) Form->Timer1_Timer();
  }
  // The player's press, as the loop hands it.
  void Press(int16_t Key) {
    if (!Show->Takes(Key, *Form)) Form->Form_KeyDown(Key, 0);
  }

  NullPlatform Window{12000, 9000, 0};
  std::unique_ptr<ReplayShow> Show;
  std::unique_ptr<RecordedClock> Clock;
  std::unique_ptr<Form1> Form;
};

// Every field a moment of the game holds, and the band's words, summed: equal sums, equal moments.
uint64_t Fingerprint(const Shown& S) {
  const Form1::Moment M = S.Form->Now();
  const GameState& G = M.State;
  std::string Bytes = StateText(G);
  for (const BallTable* T : {&G.BallX, &G.BallY, &G.BallDX, &G.BallDY}) {
    Bytes.append(reinterpret_cast<const char*>(T->Entry.data()), sizeof(T->Entry));
  }
  Bytes.append(reinterpret_cast<const char*>(M.Picture.Pixels()),
               sizeof(int32_t) * static_cast<size_t>(M.Picture.WidthPixels() * M.Picture.HeightPixels()));
  for (size_t I = 0; I < M.Captions.size(); ++I) Bytes += M.Captions[I] + (M.Visible[I] ? "+" : "-");
  Bytes += std::to_string(M.Played) + (M.Ended ? "E" : "") + "|" + S.Show->BandWords(5);
  return SumOf(Bytes);
}

// The moments playing from the start gets to, by tick, of the ticks Wanted: each after its tick,
// and the last once the replay stands there with its last presses handed.
std::map<int64_t, uint64_t> PlayedThrough(const std::string& Text,
                                          const std::function<bool(int64_t)>& Wanted = [](int64_t) { return true; }) {
  Shown Played(Text);
  std::map<int64_t, uint64_t> Moments{{0, Fingerprint(Played)}};
  while (!Played.Show->Ended()) {
    Played.TimerTick();
    if (Wanted(Played.Show->Tick()) || Played.Show->Ended()) Moments[Played.Show->Tick()] = Fingerprint(Played);
  }
  return Moments;
}

class EveryMoment : public testing::TestWithParam<const char*> {};

TEST_P(EveryMoment, ASeekLandsWherePlayingFromTheStartGetsToWhateverMomentItLeaves) {
  const std::string Text = Kept(GetParam());
  const std::map<int64_t, uint64_t> Moments = PlayedThrough(Text);
  Shown Seeker(Text);
  const auto Length = static_cast<int64_t>(Moments.size()) - 1;
  ASSERT_EQ(Length, Seeker.Show->Length());
  ASSERT_EQ(Moments.rbegin()->first, Length);
  // Every moment once, in an order that jumps back and on across the kept moments (a stride
  // that shares no factor with the count), and paused for every third.
  constexpr int64_t Stride = 7919;
  ASSERT_NE((Length + 1) % Stride, 0);
  for (int64_t K = 0; K <= Length; ++K) {
    const int64_t Tick = K * Stride % (Length + 1);
    if ((K % 3 == 0) != Seeker.Show->Paused()) Seeker.Press(KeyP);
    const long Presents = Seeker.Window.Presents;
    Seeker.Show->Seek(*Seeker.Form, Tick);
    ASSERT_EQ(Seeker.Show->Tick(), Tick);
    ASSERT_GT(Seeker.Window.Presents, Presents) << "the new moment is not shown at once, at tick " << Tick;
    // The band says the replay's own pause, which playing from the start never had.
    if (Seeker.Show->Paused()) Seeker.Press(KeyP);
    ASSERT_EQ(Fingerprint(Seeker), Moments.at(Tick)) << "at tick " << Tick;
  }
}

INSTANTIATE_TEST_SUITE_P(KeptGames, EveryMoment, testing::Values("ending.replay", "pauses-and-gravity.replay"),
                         [](const testing::TestParamInfo<const char*>& I) {
                           std::string Name = I.param;
                           Name = Name.substr(0, Name.find('.'));
                           for (char& C : Name) {
                             if (C == '-') C = '_';
                           }
                           return Name;
                         });

TEST(ReplaySeek, AGameOfMoreCheckpointsThanAreKeptSeeksAsExactly) {
  // Paused for longer than the moments kept cover a checkpoint apart, then played on with keys.
  NullPlatform Window(12000, 9000, 45296);
  Form1 Form(Window, Pictures());
  ReplayText Into;
  Recorder Rec(Into);
  Form.Listener = &Rec;
  Form.Form_Load();
  for (int T = 0; T < 700; ++T) Form.Timer1_Timer();
  Form.Form_KeyDown(KeyP, 0);
  const int64_t Paused = ReplayShow::MostMomentsKept * TicksPerCheck + 1234;
  while (Form.Ticks() < Paused) Form.Timer1_Timer();
  Form.Form_KeyDown(KeyP, 0);
  for (int T = 0; T < 2500; ++T) {
    if (T % 3 == 0) Form.Form_KeyDown(T % 6 == 0 ? KeyLeft : KeyRight, 0);
    Form.Timer1_Timer();
  }
  Rec.Close(Form.State);
  const int64_t Length = Form.Ticks();
  // The moments around the pause's end and all of the last 2500 ticks, and a few on the way.
  const auto Wanted = [&](int64_t Tick) { return Tick >= Paused - 1000 || Tick % 100000 == 7; };
  const std::map<int64_t, uint64_t> Moments = PlayedThrough(Into.Text, Wanted);
  Shown Seeker(Into.Text);
  ASSERT_EQ(Seeker.Show->Length(), Length);
  // However long the file says its game is, what is kept for it stays bounded.
  EXPECT_GT(Length / TicksPerCheck, ReplayShow::MostMomentsKept);
  EXPECT_LE(Seeker.Show->MomentsKept(), static_cast<size_t>(ReplayShow::MostMomentsKept));
  int64_t K = 0;
  for (const auto& [Tick, Sum] : Moments) {
    // From far away, back and on.
    Seeker.Show->Seek(*Seeker.Form, ++K % 2 == 0 ? 0 : Length);
    Seeker.Show->Seek(*Seeker.Form, Tick);
    ASSERT_EQ(Fingerprint(Seeker), Sum) << "at tick " << Tick;
  }
}

TEST(ReplaySeek, TheKeysGoBackAndOnAsFarAsTheySayPausedOrNot) {
  // pauses-and-gravity.replay runs at 10 ms a tick: five seconds are 500 ticks.
  struct Case {
    int64_t From;
    int16_t Key;
    int64_t To;
  };
  const std::vector<Case> Cases{
      {3000, KeyPageUp, 2500},  {3000, KeyPageDown, 3500}, {200, KeyPageUp, 0},      {7900, KeyPageDown, 8100},
      {3000, KeyHome, 0},       {3000, KeyEnd, 8100},      {8100, KeyPageUp, 7600},  {0, KeyEnd, 8100},
      {8100, KeyHome, 0},       {0, KeyPageUp, 0},
  };
  Shown S(Kept("pauses-and-gravity.replay"));
  ASSERT_EQ(S.Show->Length(), 8100);
  for (const bool Paused : {false, true}) {
    if (Paused != S.Show->Paused()) S.Press(KeyP);
    for (const Case& C : Cases) {
      S.Show->Seek(*S.Form, C.From);
      S.Press(C.Key);
      EXPECT_EQ(S.Show->Tick(), C.To) << C.From << " key " << C.Key << (Paused ? " paused" : "");
      EXPECT_EQ(S.Form->Ticks(), C.To);
      EXPECT_EQ(S.Show->Ended(), C.To == 8100);
      EXPECT_EQ(S.Show->Paused(), Paused);
    }
  }
  // At the end, a tick of the timer plays nothing; gone back, it plays on.
  S.Press(KeyP);
  S.Press(KeyEnd);
  S.TimerTick();
  EXPECT_EQ(S.Show->Tick(), 8100);
  S.Press(KeyPageUp);
  S.TimerTick();
  EXPECT_EQ(S.Show->Tick(), 7601);
}

TEST(ReplaySpeed, DownSlowsTheReplayToAHalfAndAQuarterAndUpStepsBack) {
  Shown S(Kept("pauses-and-gravity.replay"));
  // The ticks played in 16 ticks of the timer, at each speed from the slowest.
  const auto Over16 = [&] {
    const int64_t Before = S.Show->Tick();
    for (int I = 0; I < 16; ++I) S.TimerTick();
    return S.Show->Tick() - Before;
  };
  EXPECT_EQ(Over16(), 16);
  S.Press(KeyDown);
  EXPECT_EQ(S.Show->BandWords(1), "Replay at 1/2x");
  EXPECT_EQ(Over16(), 8);
  S.Press(KeyDown);
  EXPECT_EQ(S.Show->BandWords(1), "Replay at 1/4x");
  EXPECT_EQ(Over16(), 4);
  // No slower than that.
  S.Press(KeyDown);
  EXPECT_EQ(Over16(), 4);
  const std::vector<std::pair<std::string, int64_t>> Faster{
      {"Replay at 1/2x", 8}, {"Replay at 1x", 16}, {"Replay at 2x", 32}, {"Replay at 4x", 64}, {"Replay at 8x", 128}};
  for (const auto& [Words, Ticks] : Faster) {
    S.Press(KeyUp);
    EXPECT_EQ(S.Show->BandWords(1), Words);
    EXPECT_EQ(Over16(), Ticks) << Words;
  }
}

// The presses of a replay's text, tick and key, up to (not at) a tick.
std::vector<std::string> PressesBefore(const std::string& Text, int64_t Tick) {
  std::vector<std::string> Presses;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) {
    if (Line.empty() || Line.front() < '0' || Line.front() > '9') continue;
    if (std::stoll(Line) < Tick) Presses.push_back(Line);
  }
  return Presses;
}

TEST(ReplaySeek, ATakeOverAfterSeeksRecordsTheReplaysPressesToItsTickThenThePlayersAsOneGame) {
  const std::string Text = Kept("pauses-and-gravity.replay");
  ReplayText Into;
  Recorder Rec(Into);
  Shown S(Text, &Rec);
  for (int I = 0; I < 2500; ++I) S.TimerTick();
  S.Press(KeyEnd);
  S.Press(KeyHome);
  S.Press(KeyPageDown);
  S.Show->Seek(*S.Form, 4321);
  S.Press(KeyPageUp);
  ASSERT_EQ(S.Show->Tick(), 3821);
  S.Press(KeyRight);
  ASSERT_TRUE(S.Show->TakenOver());
  for (int I = 0; I < 1700; ++I) {
    if (I % 5 == 0) S.Press(I % 10 == 0 ? KeyLeft : KeyRight);
    S.TimerTick();
  }
  Rec.Close(S.Form->State);

  std::stringbuf Bytes(Into.Text);
  const ReplayVerdict Verdict = CheckReplay("taken.replay", Bytes, Pictures());
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_EQ(Verdict.Output, "ticks 5521 score " + std::to_string(S.Form->State.Score) + " best " +
                                std::to_string(S.Form->State.BestScore) + " blips " +
                                std::to_string(S.Form->State.BlipCount) + "\n");
  // The replay's own, to the tick of the take-over, then the player's Right there.
  const std::vector<std::string> Recorded = PressesBefore(Into.Text, 3821);
  EXPECT_EQ(Recorded, PressesBefore(Text, 3821));
  EXPECT_NE(Into.Text.find("\n3821 39\n"), std::string::npos);
  // At the pace the replay ran at.
  EXPECT_NE(Into.Text.find("\ninterval 10\n"), std::string::npos);
}

TEST(ReplaySeek, AReplayEndedWithoutATakeOverRecordsItsGameAsFarAsItWasWatched) {
  const std::string Text = Kept("ending.replay");
  ReplayText Into;
  Recorder Rec(Into);
  Shown S(Text, &Rec);
  S.Press(KeyEnd);
  S.Press(KeyPageUp);
  S.Press(KeyPageUp);
  S.Show->KeepRecording(*S.Form);
  Rec.Close(S.Form->State);
  std::stringbuf Bytes(Into.Text);
  const ReplayVerdict Verdict = CheckReplay("watched.replay", Bytes, Pictures());
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_EQ(Verdict.Output.rfind("ticks " + std::to_string(S.Show->Tick()) + " ", 0), 0U) << Verdict.Output;
}

// A recording that counts the presses it hears, and how often it began again.
struct Counted final : GameRecording {
  explicit Counted(ReplaySink& Into) : Rec(Into) {}
  void Loaded(int SecondsSinceMidnight, int TimerInterval) override { Rec.Loaded(SecondsSinceMidnight, TimerInterval); }
  void KeyDown(int16_t KeyCode) override {
    ++Heard;
    Rec.KeyDown(KeyCode);
  }
  void Ticking(const GameState& State) override { Rec.Ticking(State); }
  void Timer(const GameState& State, bool Ending) override { Rec.Timer(State, Ending); }
  void Restart() override {
    ++Restarts;
    Rec.Restart();
  }
  Recorder Rec;
  int64_t Heard = 0;
  int Restarts = 0;
};

// Where a flooded replay is taken over: after how many ticks, and after which seek, if any.
struct FloodCase {
  const char* Name;
  int Ticks;
  int16_t Seek;
  int Restarts;  // how often the recording begins again
};
void PrintTo(const FloodCase& C, std::ostream* Out) { *Out << C.Name; }

class FloodedReplay : public testing::TestWithParam<FloodCase> {};

TEST_P(FloodedReplay, ATakeOverHandsTheRecordingNothingAgainOnceThePassesHaveCaughtUp) {
  // A flood of presses at one tick, taken over part way through it or ticks after it: what the
  // replay handed was heard as it was handed, or, after a seek, by the recording's own game in
  // the passes since, so the take-over costs no more than its own press.
  constexpr int Presses = 200'000;
  std::string Flood = "zintel replay 1\ngame 1.0.2\nseed 600\ninterval 12\n";
  for (int N = 0; N < Presses; ++N) Flood += "0 37\n";
  Flood += "0 39\n400 39\n";
  const FloodCase& C = GetParam();
  ReplayText Into;
  Counted Rec(Into);
  // Read as far as a pass reads, the flood coming on with the ticks; whole for a seek, so that
  // it may go on past the flood.
  Shown S(Flood, &Rec, C.Seek != 0);
  S.TimerTick();
  while (S.Show->Tick() < C.Ticks) S.TimerTick();
  EXPECT_GT(Rec.Heard, 0) << "the recording heard nothing while the replay played";
  if (C.Seek != 0) {
    S.Press(C.Seek);
    // A pass at least, and as many as the recording's game takes to stand where the replay does.
    S.TimerTick();
    for (int Pass = 0; !S.Show->RecordingKeptUp() && Pass < 100'000; ++Pass) S.TimerTick();
    ASSERT_TRUE(S.Show->RecordingKeptUp());
  }
  EXPECT_EQ(Rec.Restarts, C.Restarts);
  const int64_t Handed = Rec.Heard;
  const int64_t At = S.Show->Tick();
  S.Press(KeyRight);
  ASSERT_TRUE(S.Show->TakenOver());
  EXPECT_EQ(Rec.Heard, Handed + 1) << "the take-over handed the recording the replay's presses again";
  for (int I = 0; I < 50; ++I) S.TimerTick();
  Rec.Rec.Close(S.Form->State);
  std::stringbuf Bytes(Into.Text);
  const ReplayVerdict Verdict = CheckReplay("taken.replay", Bytes, Pictures());
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_EQ(Verdict.Output.rfind("ticks " + std::to_string(At + 50) + " ", 0), 0U) << Verdict.Output;
  EXPECT_EQ(Into.Text.find("zintel replay", 1), std::string::npos) << "more than one opening";
}

INSTANTIATE_TEST_SUITE_P(
    TakenOver, FloodedReplay,
    testing::Values(FloodCase{"MidFlood", 0, 0, 0}, FloodCase{"TicksAfterIt", 300, 0, 0},
                    // Back before what the recording holds: it is written afresh.
                    FloodCase{"BackToItsStart", 0, KeyHome, 1},
                    FloodCase{"BackFromTicksAfterIt", 300, KeyPageUp, 1},
                    // On: it goes on from what it holds, through the rest of the flood.
                    FloodCase{"OnPastIt", 0, KeyPageDown, 0}, FloodCase{"OnToItsEnd", 300, KeyEnd, 0}),
    [](const testing::TestParamInfo<FloodCase>& I) { return std::string(I.param.Name); });

TEST(FloodedReplay, AGameEndedInATickWhileTheRecordingIsBehindIsRecordedToWhereTheTickBegan) {
  // Gone on from the middle of a flood to a tick with presses of its own, and ended in the
  // middle of that tick (the display lost, say) while the recording is still behind: it is
  // handed the rest of the flood and the tick's presses, and ends as the tick found the game.
  constexpr int Presses = 4'000'000;
  std::string Flood = "zintel replay 1\ngame 1.0.2\nseed 600\ninterval 12\n";
  for (int N = 0; N < Presses; ++N) Flood += "0 37\n";
  Flood += "416 39\n416 39\n900 37\n";
  ReplayText Into;
  Recorder Rec(Into);
  Shown S(Flood, &Rec);
  S.TimerTick();
  ASSERT_EQ(S.Show->Tick(), 0) << "the flood was handed in one pass";
  S.Show->Seek(*S.Form, 416);
  // The tick begins: its presses handed, the window's game about to play it.
  ASSERT_TRUE(S.Show->BeforeTick(*S.Form, 0));
  ASSERT_FALSE(S.Show->RecordingKeptUp()) << "the recording caught up within one pass";
  S.Show->KeepRecording(*S.Form);
  Rec.Close(S.Form->State);
  std::stringbuf Bytes(Into.Text);
  const ReplayVerdict Verdict = CheckReplay("ended.replay", Bytes, Pictures());
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_EQ(Verdict.Output.rfind("ticks 416 ", 0), 0U) << Verdict.Output;
  EXPECT_NE(Into.Text.find("\n416 39\n416 39\nend 416 "), std::string::npos);
}

// Whether every line of Words shows whole in the band of the smallest window, none wrapped or left out.
bool FitsTheSmallestWindow(const std::string& Words) {
  LabelSet Labels;
  const WindowSize Least = SmallestWindow(Canvas(CanvasWidthPixels, CanvasHeightPixels));
  LayOut(Labels, Least.Width * TwipsPerPixel, Least.Height * TwipsPerPixel);
  Labels.Band.Caption = Words;
  std::vector<std::string> Lines;
  std::istringstream In(Words);
  for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
  return ShownLines(Labels.Band, 8, 16) == Lines;
}

TEST(ReplayBand, EveryWordOfTheBandFitsTheSmallestWindowWithTheRecordingsLineOrWithout) {
  std::vector<std::string> Said;
  const auto Both = [&](const ReplayShow& Show) {
    Said.push_back(Show.BandWords(BandRoomLines));
    Said.push_back("Recording\n" + Show.BandWords(BandRoomLines - 1));
  };
  // The longest game kept, at every speed, paused, at its last tick.
  Shown Hour(Kept("hour.replay"));
  for (size_t Step = 0; Step < std::size(ReplayShow::Speeds); ++Step) {
    Both(*Hour.Show);
    Hour.Press(KeyUp);
  }
  Hour.Press(KeyEnd);
  Both(*Hour.Show);
  Hour.Press(KeyPageUp);
  Hour.Press(KeyP);
  Both(*Hour.Show);
  // Its game's own pause, cut short, and damaged far down a long file.
  Shown Pauses(Kept("pauses-and-gravity.replay"));
  Pauses.Show->Seek(*Pauses.Form, 330);
  ASSERT_NE(Pauses.Show->BandWords(BandRoomLines).find("Recorded: paused"), std::string::npos);
  Both(*Pauses.Show);
  const std::string Hours = Kept("hour.replay");
  Shown Cut(Hours.substr(0, Hours.size() - 1000));
  Cut.Press(KeyEnd);
  Both(*Cut.Show);
  std::string Damaged = Hours;
  Damaged[Damaged.size() - 20000] = '~';
  Shown Broken(Damaged);
  Broken.Press(KeyEnd);
  ASSERT_NE(Broken.Show->BandWords(BandRoomLines).find("damaged"), std::string::npos);
  Both(*Broken.Show);
  for (const std::string& Words : Said) EXPECT_TRUE(FitsTheSmallestWindow(Words)) << Words;
}

}  // namespace
}  // namespace zintel
