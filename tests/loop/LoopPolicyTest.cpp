// The loop's policies, run whole with no display: the game on a NullPlatform, handed the events
// a table names at the times it names, on a clock the test sets. What only a screen can show
// stays with the on-screen tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/NullPlatform.h"
#include "app/PlayedTime.h"
#include "app/input/KeyCodes.h"
#include "app/replay/ReplayShow.h"
#include "app/web/KeptGames.h"
#include "display/Presentation.h"
#include "tests/Fixtures.h"

namespace zintel {
namespace {

using std::chrono::milliseconds;
using Kind = LoopEvent::Kind;
using WindowKey = LoopEvent::WindowKey;
using Button = LoopEvent::Button;

class SetClock final : public LoopClock {
 public:
  TickPacer::Time Now() const override { return At; }
  TickPacer::Time At{};
};

// What the window object was handed. Each tick takes TickTakes on Clock, if given.
class Handed final : public FormListener {
 public:
  void Loaded(int /*Seconds*/, int /*Interval*/) override { ++Loads; }
  void KeyDown(int16_t KeyCode) override { Keys.push_back(KeyCode); }
  void Timer(const GameState& /*State*/, bool /*Ending*/) override {
    ++Ticks;
    if (Clock != nullptr) Clock->At += TickTakes;
  }
  int Presses(int16_t KeyCode) const { return static_cast<int>(std::count(Keys.begin(), Keys.end(), KeyCode)); }

  int Loads = 0;
  std::vector<int16_t> Keys;
  int Ticks = 0;
  SetClock* Clock = nullptr;
  TickPacer::Time TickTakes{};
};

LoopEvent Key(int16_t Code) { return LoopEvent::KeyPress(Code); }
LoopEvent Event(Kind What) { return LoopEvent::Of(What); }

// The whole loop, headless: a game of a 640 x 480 screen (a tick every 10 ms), or of a replay.
class HeadlessLoop {
 public:
  // Recording, if given, hears the replay's game in place of Heard.
  explicit HeadlessLoop(std::unique_ptr<ReplayShow> Replay = nullptr, bool HiddenPauses = false,
                        GameRecording* Recording = nullptr)
      : Show(std::move(Replay)),
        Form(Show ? static_cast<Platform&>(Recorded.emplace(Window, Show->Header())) : Window,
             testing::FlatPictures()) {
    Window.PausesHidden = HiddenPauses;
    Form.Listener = &Heard;
    if (Recording != nullptr) Show->RecordInto(*Recording, Form);
    Form.Form_Load();
    Loop.emplace(Form, Window, TickPacer::Time::zero(), Show.get(), nullptr, Clock);
  }

  // At Ms on the loop's clock, the window system hands over Events, then a pass runs.
  void At(int Ms, const std::vector<LoopEvent>& Events = {}) {
    Clock.At = milliseconds(Ms);
    for (const LoopEvent& E : Events) Window.Events.push_back(E);
    Next = Loop->Pass();
  }
  // A pass every millisecond, up to Ms.
  void Until(int Ms) {
    for (int T = static_cast<int>(std::chrono::duration_cast<milliseconds>(Clock.At).count()) + 1; T <= Ms; ++T) At(T);
  }
  int Now() const { return static_cast<int>(std::chrono::duration_cast<milliseconds>(Clock.At).count()); }
  bool Paused() const { return Form.State.Running == False; }
  // S, and ticks until the ending shows.
  void ToEnding() {
    At(Now() + 1, {Key(KeyS)});
    for (int Ticks = 0; !Form.AtEnding() && Ticks < 100000; ++Ticks) At(Now() + 10);
    ASSERT_TRUE(Form.AtEnding());
  }

  SetClock Clock;
  NullPlatform Window;
  std::unique_ptr<ReplayShow> Show;
  std::optional<RecordedClock> Recorded;
  Form1 Form;
  Handed Heard;
  std::optional<GameLoop> Loop;
  std::optional<TickPacer::Time> Next;
};

// Events at a time, and whether the game, the player's or the replay's, is paused after them.
struct Step {
  int Ms;
  std::vector<LoopEvent> Events;
  bool Paused;
};

struct FocusCase {
  const char* Name;
  bool HiddenPauses;
  std::vector<Step> Steps;
  int PlayersP;  // the P presses the game heard in all
};
void PrintTo(const FocusCase& C, std::ostream* Out) { *Out << C.Name; }

class FocusPause : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusPause, PausesOnlyWhenThePlayerHasLeft) {
  HeadlessLoop Game(nullptr, GetParam().HiddenPauses);
  Game.At(0, {Event(Kind::FocusGained)});
  for (const Step& S : GetParam().Steps) {
    Game.Until(S.Ms - 1);
    Game.At(S.Ms, S.Events);
    EXPECT_EQ(Game.Paused(), S.Paused) << "at " << S.Ms << " ms";
  }
  EXPECT_EQ(Game.Heard.Presses(KeyP), GetParam().PlayersP);
}

INSTANTIATE_TEST_SUITE_P(
    Loop, FocusPause,
    ::testing::Values(
        FocusCase{"AFocusGoneForItsGracePauses",
                  false,
                  {{100, {Event(Kind::FocusLost)}, false},
                   {349, {}, false},
                   {350, {}, true},
                   {400, {Event(Kind::FocusGained)}, true},
                   {1000, {}, true}},
                  1},
        FocusCase{"AFocusBackWithinItsGraceIsNoLeaving",
                  false,
                  {{100, {Event(Kind::FocusLost)}, false}, {349, {Event(Kind::FocusGained)}, false}, {1000, {}, false}},
                  0},
        FocusCase{"TheGraceCountsFromTheLastLoss",
                  false,
                  {{100, {Event(Kind::FocusLost)}, false},
                   {200, {Event(Kind::FocusGained)}, false},
                   {300, {Event(Kind::FocusLost)}, false},
                   {549, {}, false},
                   {550, {}, true}},
                  1},
        FocusCase{"ALostAndRegainedFocusInOnePassIsNoLeaving",
                  false,
                  {{100, {Event(Kind::FocusLost), Event(Kind::FocusGained)}, false}, {1000, {}, false}},
                  0},
        FocusCase{"MinimisedPausesAtOnce", false, {{100, {Event(Kind::Minimised)}, true}, {1000, {}, true}}, 1},
        FocusCase{"HiddenPausesWhereTheSystemSaysSo", true, {{100, {Event(Kind::Hidden)}, true}}, 1},
        FocusCase{"HiddenPlaysOnElsewhere", false, {{100, {Event(Kind::Hidden)}, false}, {1000, {}, false}}, 0},
        FocusCase{"WhatIsPausedAlreadyStaysPaused",
                  false,
                  {{50, {Key(KeyP)}, true},
                   {100, {Event(Kind::FocusLost)}, true},
                   {400, {}, true},
                   {500, {Event(Kind::Minimised)}, true}},
                  1},
        FocusCase{"ThePlayerResumesWithP",
                  false,
                  {{100, {Event(Kind::Minimised)}, true}, {200, {Event(Kind::Shown), Key(KeyP)}, false}},
                  2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Loop, AWindowNeverFocusedPlaysOnWhenItLosesTheFocus) {
  // With no window manager, a shown window is never told it has the focus.
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::Shown)});
  Game.At(100, {Event(Kind::FocusLost)});
  Game.Until(1000);
  EXPECT_FALSE(Game.Paused());
  EXPECT_EQ(Game.Heard.Presses(KeyP), 0);
}

TEST(Loop, TheEndingIsLeftAsItIsWhenThePlayerLeaves) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  Game.ToEnding();
  Game.At(Game.Now() + 1, {Event(Kind::Minimised), Event(Kind::FocusLost)});
  Game.Until(Game.Now() + 1000);
  EXPECT_EQ(Game.Heard.Presses(KeyP), 0);
  EXPECT_TRUE(Game.Form.AtEnding());
}

struct AgainCase {
  const char* Name;
  LoopEvent At;
  bool PlaysAgain;
  int ModeSwitches;
};
void PrintTo(const AgainCase& C, std::ostream* Out) { *Out << C.Name; }

class PlayAgain : public ::testing::TestWithParam<AgainCase> {};

TEST_P(PlayAgain, AtTheEnding) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  Game.ToEnding();
  const int Ticks = Game.Heard.Ticks;
  const int Now = Game.Now() + 1;
  Game.At(Now, {GetParam().At});
  EXPECT_EQ(Game.Heard.Loads, GetParam().PlaysAgain ? 2 : 1);
  EXPECT_EQ(Game.Form.AtEnding(), !GetParam().PlaysAgain);
  EXPECT_EQ(Game.Window.ModeSwitches, GetParam().ModeSwitches);
  if (!GetParam().PlaysAgain) return;
  // The new game's first tick comes an interval from its start, as the program's first does.
  Game.Until(Now + 9);
  EXPECT_EQ(Game.Heard.Ticks, Ticks);
  Game.At(Now + 10);
  EXPECT_EQ(Game.Heard.Ticks, Ticks + 1);
  EXPECT_EQ(Game.Form.Labels.Band.Caption, "");
}

INSTANTIATE_TEST_SUITE_P(
    Loop, PlayAgain,
    ::testing::Values(AgainCase{"Enter", LoopEvent::KeyPress(0, 0, false, WindowKey::PlaysAgain), true, 0},
                      AgainCase{"EnterHeldDoesNot", LoopEvent::KeyPress(0, 0, true, WindowKey::PlaysAgain), false, 0},
                      AgainCase{"AltEnterSwitchesTheModeInstead",
                                LoopEvent::KeyPress(0, 4, false, WindowKey::SwitchesMode), false, 1},
                      AgainCase{"TheSouthButton", LoopEvent::PadPress(7, Button::South, true), true, 0},
                      AgainCase{"TheSouthButtonLetGoDoesNot", LoopEvent::PadPress(7, Button::South, false), false, 0},
                      AgainCase{"ATap", LoopEvent::Touch(Kind::FingerDown, 1, 0.5, 0.5), true, 0},
                      AgainCase{"AFingerMovingDoesNot", LoopEvent::Touch(Kind::FingerMove, 1, 0.5, 0.5), false, 0},
                      AgainCase{"PDoesNot", Key(KeyP), false, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Loop, EnterDuringTheGameIsNothing) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  Game.At(5, {LoopEvent::KeyPress(0, 0, false, WindowKey::PlaysAgain)});
  EXPECT_EQ(Game.Heard.Loads, 1);
  EXPECT_TRUE(Game.Heard.Keys.empty());
}

struct BandCase {
  const char* Name;
  std::vector<LoopEvent> Before;  // during the game
  const char* Words;              // at the ending, after the best score and the game's length
};
void PrintTo(const BandCase& C, std::ostream* Out) { *Out << C.Name; }

class BandWords : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandWords, AtTheEndingSayHowToPlayAgain) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  Game.At(1, GetParam().Before);
  EXPECT_EQ(Game.Form.Labels.Band.Caption, "");
  Game.ToEnding();
  const std::string Said = "Best " + std::to_string(Game.Form.State.BestScore) + " in " +
                           PlayedTime(Game.Form.Ticks(), 10) + "\n" + GetParam().Words;
  EXPECT_EQ(Game.Form.Labels.Band.Caption, Said);
  // The timer goes on while the picture shows; the game's length is what came before it.
  for (int Ticks = 0; Ticks < 200; ++Ticks) Game.At(Game.Now() + 10);
  EXPECT_EQ(Game.Form.Labels.Band.Caption, Said);
}

INSTANTIATE_TEST_SUITE_P(
    Loop, BandWords,
    ::testing::Values(
        BandCase{"TheKeysAlways", {}, "Enter: play again   Esc: quit"},
        // A finger lifted off the strip, having done nothing, still says the window is touched.
        BandCase{"AFingerTouched", {LoopEvent::Touch(Kind::FingerUp, 3, 0.9, 0.1)}, "Enter: play again   Esc: quit\nTap: play again"},
        BandCase{"AControllerPluggedIn",
                 {LoopEvent::PadPlugged(Kind::PadAdded, 2)},
                 "Enter: play again   Esc: quit\nA: play again   Back: quit"},
        BandCase{"AControllerPulledOutAgain",
                 {LoopEvent::PadPlugged(Kind::PadAdded, 2), LoopEvent::PadPlugged(Kind::PadRemoved, 2)},
                 "Enter: play again   Esc: quit"},
        BandCase{"Both",
                 {LoopEvent::PadPlugged(Kind::PadAdded, 2), LoopEvent::Touch(Kind::FingerUp, 3, 0.9, 0.1)},
                 "Enter: play again   Esc: quit\nTap: play again\nA: play again   Back: quit"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Passes at the times given, and the ticks run by each.
struct PaceCase {
  const char* Name;
  std::vector<std::pair<int, int>> PassesAndTicks;  // a pass's time, and the ticks run by then
  int NextDue;                                      // when the last pass says the next tick is due
};
void PrintTo(const PaceCase& C, std::ostream* Out) { *Out << C.Name; }

class Pacer : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacer, KeepsTheTicksOnTheirGrid) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  for (const auto& [Ms, Ticks] : GetParam().PassesAndTicks) {
    Game.At(Ms);
    EXPECT_EQ(Game.Heard.Ticks, Ticks) << "at " << Ms << " ms";
  }
  ASSERT_TRUE(Game.Next.has_value());
  EXPECT_EQ(*Game.Next, milliseconds(GetParam().NextDue));
}

INSTANTIATE_TEST_SUITE_P(
    Loop, Pacer,
    ::testing::Values(PaceCase{"OnTime", {{9, 0}, {10, 1}, {19, 1}, {20, 2}, {30, 3}}, 40},
                      // A late wake-up does not put the next tick off.
                      PaceCase{"LateWakeUpsDoNotAddUp", {{10, 1}, {27, 2}, {30, 3}, {39, 3}, {40, 4}}, 50},
                      PaceCase{"WakingOftenRunsNoMore", {{1, 0}, {2, 0}, {10, 1}, {11, 1}, {12, 1}, {20, 2}}, 30},
                      // After a stall the game goes on with one tick, not a burst of the ticks it missed,
                      // and counts afresh from there.
                      PaceCase{"AfterAStallOneTickThenAfresh", {{10, 1}, {500, 2}, {501, 2}, {505, 2}, {510, 3}}, 520}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Loop, AStoppedTimerHasNoDeadlineAndRunsNoTicks) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  Game.Window.SetTimerInterval(0);
  Game.Until(100);
  EXPECT_EQ(Game.Heard.Ticks, 0);
  EXPECT_FALSE(Game.Next.has_value());
  // Started again, the timer counts from that moment.
  Game.Window.SetTimerInterval(10);
  Game.At(150);
  EXPECT_EQ(Game.Next, milliseconds(160));
  Game.At(160);
  EXPECT_EQ(Game.Heard.Ticks, 1);
}

// A controller's events at their times, and the Left presses the game hears by the end.
struct PadCase {
  const char* Name;
  std::vector<std::pair<int, LoopEvent>> Events;
  int LeftPresses;
};
void PrintTo(const PadCase& C, std::ostream* Out) { *Out << C.Name; }

class Controllers : public ::testing::TestWithParam<PadCase> {};

TEST_P(Controllers, PressAsAHeldKeyWouldTillTheyLetGo) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained), LoopEvent::PadPlugged(Kind::PadAdded, 4)});
  for (const auto& [Ms, E] : GetParam().Events) {
    Game.Until(Ms - 1);
    Game.At(Ms, {E});
  }
  Game.Until(1000);
  EXPECT_EQ(Game.Heard.Presses(KeyLeft), GetParam().LeftPresses);
}

// Held from 10 ms, Left presses at once, after half a second, then thirty a second: by 1000 ms,
// at 10, 510 and 14 more. Let go at 610 ms, it has pressed at 10, 510, 543, 576 and 610.
INSTANTIATE_TEST_SUITE_P(
    Loop, Controllers,
    ::testing::Values(
        PadCase{"HeldDPad", {{10, LoopEvent::PadPress(4, Button::Left, true)}}, 16},
        PadCase{"HeldStick", {{10, LoopEvent::PadMove(4, -20000)}}, 16},
        PadCase{"AStickTremblingAtTheQuarterIsOneHold",
                {{10, LoopEvent::PadMove(4, -9000)}, {20, LoopEvent::PadMove(4, -7000)}, {30, LoopEvent::PadMove(4, -9000)}},
                16},
        PadCase{"LetGo", {{10, LoopEvent::PadPress(4, Button::Left, true)}, {610, LoopEvent::PadPress(4, Button::Left, false)}}, 5},
        PadCase{"StickBackInTheMiddle", {{10, LoopEvent::PadMove(4, -20000)}, {610, LoopEvent::PadMove(4, 0)}}, 5},
        PadCase{"PulledOut", {{10, LoopEvent::PadPress(4, Button::Left, true)}, {610, LoopEvent::PadPlugged(Kind::PadRemoved, 4)}}, 5},
        PadCase{"TheFocusLost", {{10, LoopEvent::PadPress(4, Button::Left, true)}, {610, Event(Kind::FocusLost)}}, 5},
        PadCase{"Minimised", {{10, LoopEvent::PadPress(4, Button::Left, true)}, {610, Event(Kind::Minimised)}}, 5},
        PadCase{"AControllerNeverPluggedIn", {{10, LoopEvent::PadPress(5, Button::Left, true)}}, 0},
        PadCase{"AButtonTheGameHasNoUseFor", {{10, LoopEvent::PadPress(4, Button::Other, true)}}, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Loop, ASteeringFingerStopsWhenTheWindowChangesSize) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  // Far left on the field: the paddle is steered left, press after press.
  Game.At(10, {LoopEvent::Touch(Kind::FingerDown, 1, 0.02, 0.5)});
  Game.Until(200);
  const int Steered = Game.Heard.Presses(KeyLeft);
  EXPECT_GT(Steered, 3);
  const long Refits = Game.Window.Refits;
  Game.At(201, {Event(Kind::Resized)});
  EXPECT_EQ(Game.Window.Refits, Refits + 1);
  EXPECT_EQ(Game.Window.LastTo, FieldOnWindow(Game.Window.WindowWidth(), Game.Window.WindowHeight()));
  Game.Until(1000);
  EXPECT_EQ(Game.Heard.Presses(KeyLeft), Steered);
}

struct WindowCase {
  const char* Name;
  std::vector<LoopEvent> Events;
  long Repaints;  // more than before them
  int ModeSwitches;
  bool Ends;
  std::vector<int16_t> Keys;  // what the game hears of them
};
void PrintTo(const WindowCase& C, std::ostream* Out) { *Out << C.Name; }

class WindowEvents : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowEvents, AreAnsweredByTheLoop) {
  HeadlessLoop Game;
  Game.At(0, {Event(Kind::FocusGained)});
  Game.At(1);  // the band's words set
  const long Repaints = Game.Window.Repaints;
  const std::vector<int16_t> Keys = Game.Heard.Keys;
  Game.At(2, GetParam().Events);
  EXPECT_EQ(Game.Window.Repaints - Repaints, GetParam().Repaints);
  EXPECT_EQ(Game.Window.ModeSwitches, GetParam().ModeSwitches);
  EXPECT_EQ(Game.Loop->Ended(), GetParam().Ends);
  EXPECT_EQ(Game.Next.has_value(), !GetParam().Ends);
  EXPECT_EQ(std::vector<int16_t>(Game.Heard.Keys.begin() + static_cast<ptrdiff_t>(Keys.size()), Game.Heard.Keys.end()),
            GetParam().Keys);
}

INSTANTIATE_TEST_SUITE_P(
    Loop, WindowEvents,
    ::testing::Values(
        WindowCase{"Exposed", {Event(Kind::Exposed)}, 1, 0, false, {}},
        WindowCase{"Shown", {Event(Kind::Shown)}, 1, 0, false, {}},
        WindowCase{"Quit", {Event(Kind::Quit)}, 0, 0, true, {}},
        // Nothing after the window is closed is handled.
        WindowCase{"QuitThenAKey", {Event(Kind::Quit), Key(KeyS)}, 0, 0, true, {}},
        WindowCase{"Esc", {Key(KeyEscape)}, 0, 0, true, {KeyEscape}},
        WindowCase{"F11", {LoopEvent::KeyPress(0, 0, false, WindowKey::SwitchesMode)}, 0, 1, false, {}},
        WindowCase{"F11Held", {LoopEvent::KeyPress(0, 0, true, WindowKey::SwitchesMode)}, 0, 0, false, {}},
        // A held key comes again and again, as the keyboard repeats it.
        WindowCase{"AHeldArrow", {Key(KeyRight), LoopEvent::KeyPress(KeyRight, 0, true)}, 0, 0, false, {KeyRight, KeyRight}},
        WindowCase{"AKeyTheGameIgnores", {Key(0)}, 0, 0, false, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A replay of Presses (by default Right at tick 3 and Left at 5), going on to tick 900.
std::unique_ptr<ReplayShow> Replay(const std::string& Presses = "3 39\n5 37\n") {
  std::string Refusal;
  auto Show = ReplayShow::Open(
      std::make_unique<std::stringbuf>("zintel replay 1\ngame 1.0.2\nseed 600\ninterval 12\n" + Presses + "900 37\n"),
      "the replay", Refusal);
  EXPECT_NE(Show, nullptr) << Refusal;
  return Show;
}

TEST(Loop, AReplaysSpeedsAreTicksOfItsGamePerTickOfTheTimer) {
  // From the recorded speed, Up steps it up, Down down; neither goes past the ends. In 12 ticks
  // of the timer, once the replay has begun:
  for (const auto& [Ups, Downs, Ticks] : std::vector<std::tuple<int, int, int>>{
           {0, 0, 12}, {1, 0, 24}, {2, 0, 48}, {3, 0, 96}, {3, 1, 48}, {0, 1, 6}, {0, 2, 3}, {0, 5, 3}, {1, 3, 3}}) {
    HeadlessLoop Game(Replay());
    Game.At(0, {Event(Kind::FocusGained)});
    std::vector<LoopEvent> Steps(static_cast<size_t>(Ups), Key(KeyUp));
    Steps.insert(Steps.end(), static_cast<size_t>(Downs), Key(KeyDown));
    Game.At(1, Steps);
    Game.Until(12);
    const int Before = Game.Heard.Ticks;
    Game.Until(12 * 13);
    EXPECT_EQ(Game.Heard.Ticks - Before, Ticks) << Ups << " up, " << Downs << " down";
    // The speed keys are the replay's: the recorded game hears only its own presses.
    EXPECT_EQ(Game.Heard.Presses(KeyUp) + Game.Heard.Presses(KeyDown), 0);
  }
}

TEST(Loop, AReplayAsFastAsItDrawsRunsTheTicksThatFitInOneIntervalOfTheTimer) {
  // A tick of the timer every 12 ms; each of the game's ticks taking as long as given.
  for (const auto& [Takes, Ticks] : std::vector<std::pair<int, int>>{{1, 12}, {5, 3}, {11, 2}, {12, 1}, {30, 1}}) {
    HeadlessLoop Game(Replay());
    Game.At(0, {Event(Kind::FocusGained)});
    Game.At(1, std::vector<LoopEvent>(4, Key(KeyUp)));
    ASSERT_EQ(Game.Show->Speed().Ticks, 0);
    Game.Until(12);
    const int Before = Game.Heard.Ticks;
    Game.Heard.Clock = &Game.Clock;
    Game.Heard.TickTakes = milliseconds(Takes);
    Game.At(24);
    EXPECT_EQ(Game.Heard.Ticks - Before, Ticks) << "a tick taking " << Takes << " ms";
  }
}

// The replay's and the game's pause, step by step.
struct ReplayStep {
  int Ms;
  std::vector<LoopEvent> Events;
  bool ReplayPaused;
  bool TakenOver;
  bool GamePaused;
};

TEST(Loop, AReplayPausesForThePlayerAndIsTakenOverByLeftOrRight) {
  HeadlessLoop Game(Replay());
  const std::vector<ReplayStep> Steps{
      {0, {Event(Kind::FocusGained)}, false, false, false},
      {100, {Key(KeyP)}, true, false, false},
      {200, {Key(KeyP)}, false, false, false},
      // The player leaves: the replay pauses, past the focus's grace, and the game hears nothing.
      {300, {Event(Kind::FocusLost)}, false, false, false},
      {550, {}, true, false, false},
      {600, {Event(Kind::FocusGained), Key(KeyP)}, false, false, false},
      {700, {Event(Kind::Minimised)}, true, false, false},
      // Left takes over even from a pause, and the game is the player's from that tick.
      {800, {Key(KeyLeft)}, true, true, false},
      // Now the player's own game pauses as any game does.
      {900, {Event(Kind::Minimised)}, true, true, true},
  };
  int Ticks = 0;
  for (const ReplayStep& S : Steps) {
    Game.Until(S.Ms - 1);
    Game.At(S.Ms, S.Events);
    EXPECT_EQ(Game.Show->Paused(), S.ReplayPaused) << "at " << S.Ms << " ms";
    EXPECT_EQ(Game.Show->TakenOver(), S.TakenOver) << "at " << S.Ms << " ms";
    EXPECT_EQ(Game.Paused(), S.GamePaused) << "at " << S.Ms << " ms";
    // A paused replay holds its game where it stands.
    if (S.ReplayPaused && !S.TakenOver) {
      Ticks = Game.Heard.Ticks;
      Game.Until(S.Ms + 50);
      EXPECT_EQ(Game.Heard.Ticks, Ticks) << "at " << S.Ms << " ms";
    }
  }
  EXPECT_EQ(Game.Heard.Keys, (std::vector<int16_t>{KeyRight, KeyLeft, KeyLeft, KeyP}));
  // Taken over, the replay says nothing in the band.
  EXPECT_EQ(Game.Form.Labels.Band.Caption, "");
}

TEST(Loop, PlayingAgainAfterAReplaysEndingIsThePlayersOwnGame) {
  // The recorded game turns gravity on at once, and reaches its ending.
  HeadlessLoop Game(Replay("1 83\n"));
  Game.At(0, {Event(Kind::FocusGained)});
  while (!Game.Form.AtEnding() && Game.Now() < 100000) Game.At(Game.Now() + 12);
  ASSERT_TRUE(Game.Form.AtEnding());
  Game.At(Game.Now() + 1, {LoopEvent::KeyPress(0, 0, false, WindowKey::PlaysAgain)});
  EXPECT_EQ(Game.Heard.Loads, 2);
  const size_t Heard = Game.Heard.Keys.size();
  Game.Until(Game.Now() + 12 * 1000);
  // The replay has nothing more to hand the new game, nor any say in the band.
  EXPECT_EQ(Game.Heard.Keys.size(), Heard);
  EXPECT_EQ(Game.Form.Labels.Band.Caption, "");
}

TEST(Loop, PlayingAgainRightAfterASeekKeepsThePlayersOwnGameNotTheReplays) {
  // The page keeps each game as it goes. Gone back to the replay's start and on to its end, and
  // played again in the same pass, the replay's game is still being written afresh as the new
  // game begins: it is handed the rest then, and the new game is the one kept.
  KeptGames Kept;
  HeadlessLoop Game(Replay("1 83\n"), false, &Kept);
  Game.At(0, {Event(Kind::FocusGained)});
  while (!Game.Form.AtEnding() && Game.Now() < 100000) Game.At(Game.Now() + 12);
  ASSERT_TRUE(Game.Form.AtEnding());
  Game.At(Game.Now() + 1, {Key(KeyHome), Key(KeyEnd), LoopEvent::KeyPress(0, 0, false, WindowKey::PlaysAgain)});
  ASSERT_FALSE(Game.Form.AtEnding());
  Game.At(Game.Now() + 100, {Key(KeyRight)});
  Game.Until(Game.Now() + 12 * 10);
  // The page's end: what the replay still owes, then the game closed.
  Game.Show->KeepRecording(Game.Form);
  Kept.Close(Game.Form.State);
  const std::string& Text = Kept.Text();
  EXPECT_EQ(Text.find("zintel replay", 1), std::string::npos) << "more than one opening";
  // Seeded from the window's clock, not the replay's, and ended at the new game's own tick.
  EXPECT_EQ(Text.find("\nseed 600\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("\nend " + std::to_string(Game.Form.Ticks()) + " "), std::string::npos) << Text;
  EXPECT_NE(Text.find(" 39\n"), std::string::npos) << "the new game's Right was not kept";
}

}  // namespace
}  // namespace zintel
