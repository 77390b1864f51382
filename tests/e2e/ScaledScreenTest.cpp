// A 3840 x 2160 screen whose desktop runs at twice the scale plays exactly as a 1920 x 1080 one
// at 1: the same field, every canvas pixel a block of 2 x 2 screen pixels; the labels at twice
// their places, in letters twice as tall; the same interval. On X11 the desktop says its scale
// with Xft.dpi 192, as desktops tell X programs; on a compositor the output has scale 2. At
// sway's 1.5 the game draws as at 2 and sway shrinks that picture onto the screen.

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"

namespace zintel::e2e {
namespace {

using support::Desktop;
using support::PlayScreen;

// Twelve blips: a backdrop behind the field, at par so no box hides any of it.
const char* const PosedBlips = "12";

// Every Scale-th pixel of S each way: the screen as it would be at 1 if each block of Scale x
// Scale pixels were one.
Shot ShrunkWithoutSmoothing(const Shot& S, int Scale) {
  Shot Small{S.Width / Scale, S.Height / Scale, {}};
  Small.Pixels.reserve(static_cast<size_t>(Small.Width) * static_cast<size_t>(Small.Height));
  for (int Y = 0; Y < Small.Height; ++Y) {
    for (int X = 0; X < Small.Width; ++X) Small.Pixels.push_back(S.At(X * Scale, Y * Scale));
  }
  return Small;
}

// The posed game on a screen, pausing itself at its first picture, and that picture. Times is
// the whole scale the game draws at: the screen's, or the next one up.
struct Paused {
  Paused(Desktop Kind, int Width, int Height, double Scale, int DrawnAt)
      : Screen(Kind, Width, Height, Scale),
        Times(DrawnAt),
        Layout{Width / DrawnAt, Height / DrawnAt},
        Game(Screen.GameEnvironment(), ZINTEL_POSED_BINARY, {PosedBlips, "paused"}) {}
  Paused(Desktop Kind, int Width, int Height, int Scale) : Paused(Kind, Width, Height, Scale, Scale) {}

  // The screen once What holds of it, or nothing.
  std::optional<Shot> WaitFor(const std::string& What, const std::function<bool(const Shot&)>& Holds) {
    return support::WaitForPicture([this] { return Screen.Grab(); }, What, Holds, support::StartDeadline,
                                   [this] { return Game.Running(); });
  }

  // The balls fly from the first tick, and a ball missed grows a box over the field: the game
  // pauses itself at its first picture, before a second tick however slow the machine, with no
  // ball yet beside a paddle.
  std::optional<Shot> Freeze() {
    return WaitFor("the pause notice", [this](const Shot& S) {
      return ShowsText(S, Layout.LabelLeft() * Times, ScreenLayout::PauseTop() * Times, "-- Paused --", Times);
    });
  }

  PlayScreen Screen;
  int Times;
  ScreenLayout Layout;
  GameProcess Game;
};

// Starts the posed game on the desktop into Into; the reason, if the desktop cannot start here.
template <typename... Args>
std::optional<std::string> Pose(std::unique_ptr<Paused>& Into, Args... A) {
  try {
    Into = std::make_unique<Paused>(A...);
  } catch (const support::DesktopUnavailable& E) {
    return E.what();
  }
  return std::nullopt;
}

class ScaledScreen : public testing::TestWithParam<Desktop> {};

TEST_P(ScaledScreen, AtTwiceTheScalePlaysAsTheScreenOfHalfTheSize) {
  std::unique_ptr<Paused> Large;
  if (const auto Why = Pose(Large, GetParam(), 3840, 2160, 2)) GTEST_SKIP() << *Why;
  const std::optional<Shot> Big = Large->Freeze();
  ASSERT_TRUE(Big.has_value()) << "the game at 2 did not come up and pause; it said: " << Large->Game.ErrorOutput();
  std::unique_ptr<Paused> Small;
  if (const auto Why = Pose(Small, GetParam(), 1920, 1080, 1)) GTEST_SKIP() << *Why;
  const std::optional<Shot> One = Small->Freeze();
  ASSERT_TRUE(One.has_value()) << "the game at 1 did not come up and pause; it said: " << Small->Game.ErrorOutput();
  const ScreenLayout& Logical = Small->Layout;

  // Every pixel of the field at 2 is one of a block of four alike: stretched without smoothing.
  int Smoothed = 0;
  for (int Y = 0; Y < Big->Height; ++Y) {
    for (int X = 0; X < Logical.FieldWidth() * 2; ++X) Smoothed += Big->At(X, Y) != Big->At(X & ~1, Y & ~1);
  }
  EXPECT_EQ(Smoothed, 0) << "screen pixels of the field that differ from their block";

  // Shrunk by 2, the field is the field at 1: the border, the backdrop and the player's paddle
  // alike. Only the balls and the computer's paddle, of games started in different seconds, may
  // stand elsewhere.
  const Shot Shrunk = ShrunkWithoutSmoothing(*Big, 2);
  int Different = 0;
  for (int Y = 0; Y < Logical.Height; ++Y) {
    for (int X = 0; X < Logical.FieldWidth(); ++X) {
      const uint32_t A = Shrunk.At(X, Y);
      const uint32_t B = One->At(X, Y);
      Different += A != B && A != BallGreen && B != BallGreen;
    }
  }
  EXPECT_EQ(Different, 0) << "field pixels that differ between the two screens, beyond the balls";
  EXPECT_EQ(PlayerPaddleLeft(Logical, Shrunk), PlayerPaddleLeft(Logical, *One));
  EXPECT_EQ(PlayerPaddleLeft(Logical, *One), 48);

  // Each label's text at twice its place at 1, twice as tall.
  struct Line {
    int Top;
    const char* Text;
  };
  const int Left = Logical.LabelLeft();
  for (const Line L :
       {Line{ScreenLayout::TitleTop(), "Corvane Zintel"}, Line{ScreenLayout::CreditTop(), "Mirrowen"},
        Line{ScreenLayout::PauseTop(), "-- Paused --"}, Line{ScreenLayout::KeyHelpTop(), "Esc=Exit P=Pause"},
        Line{ScreenLayout::KeyHelpTop() + 16, "Arrow Keys Move"}, Line{Logical.ScoreTop(), "Score: "},
        Line{Logical.BlipsTop(), "Blips: 12"}}) {
    EXPECT_TRUE(ShowsText(*One, Left, L.Top, L.Text)) << L.Text << " at 1";
    EXPECT_TRUE(ShowsText(*Big, 2 * Left, 2 * L.Top, L.Text, 2)) << L.Text << " at 2";
  }

  // The game made the same screen of both, and keeps the same pace on it.
  Large->Game.Signal(SIGTERM);
  Small->Game.Signal(SIGTERM);
  EXPECT_EQ(Large->Game.WaitForExit(support::ExitDeadline), 0);
  EXPECT_EQ(Small->Game.WaitForExit(support::ExitDeadline), 0);
  const std::string Said = "zintel_posed: screen 28800 x 16200 twips, interval 16 ms\n";
  EXPECT_EQ(Large->Game.ErrorOutput(), Said);
  EXPECT_EQ(Small->Game.ErrorOutput(), Said);
}

// Xwayland on sway has no scale of its own for X programs: they play at 1, and sway enlarges them.
INSTANTIATE_TEST_SUITE_P(Desktops, ScaledScreen,
                         testing::Values(Desktop::X11, Desktop::Weston, Desktop::Kwin, Desktop::Mutter, Desktop::Sway),
                         [](const testing::TestParamInfo<Desktop>& I) { return support::NameOf(I.param); });

// Sway at 1.5 tells the game its output has scale 2 (sway 1.7 has no way to say 1.5): the game
// lays its screen out as at 2, with the 16 x 32 letters, on a logical screen of half the screen's
// pixels, and the picture reaches the screen pixel for pixel. What sway at 2 shows on the same
// screen, then, but for the balls.
TEST(ScaledScreenBetweenWholeScales, AtOneAndAHalfSwayShowsThePictureDrawnAtTwo) {
  std::unique_ptr<Paused> Between;
  if (const auto Why = Pose(Between, Desktop::Sway, 1920, 1200, 1.5, 2)) GTEST_SKIP() << *Why;
  const std::optional<Shot> Shown = Between->Freeze();
  ASSERT_TRUE(Shown.has_value()) << "the game at 1.5 did not come up and pause; it said: "
                                 << Between->Game.ErrorOutput() << Between->Screen.CompositorLog();
  std::unique_ptr<Paused> AtTwo;
  if (const auto Why = Pose(AtTwo, Desktop::Sway, 1920, 1200, 2)) GTEST_SKIP() << *Why;
  const std::optional<Shot> Two = AtTwo->Freeze();
  ASSERT_TRUE(Two.has_value()) << "the game at 2 did not come up and pause; it said: " << AtTwo->Game.ErrorOutput();

  const ScreenLayout& L = Between->Layout;
  int Different = 0;
  for (int Y = 0; Y < Shown->Height; ++Y) {
    for (int X = 0; X < Shown->Width; ++X) {
      const uint32_t A = Shown->At(X, Y);
      const uint32_t B = Two->At(X, Y);
      Different += A != B && A != BallGreen && B != BallGreen;
    }
  }
  EXPECT_EQ(Different, 0) << "screen pixels that differ from the game's at 2, beyond the balls";
  EXPECT_EQ(PlayerPaddleLeft(L, ShrunkWithoutSmoothing(*Shown, 2)), 48);
  // The labels in the 16 x 32 letters, at twice their places at 1.
  const int Left = L.LabelLeft();
  for (const auto& [Top, Text] : {std::pair{ScreenLayout::TitleTop(), "Corvane Zintel"},
                                  std::pair{ScreenLayout::PauseTop(), "-- Paused --"},
                                  std::pair{L.BlipsTop(), "Blips: 12"}}) {
    EXPECT_TRUE(ShowsText(*Shown, 2 * Left, 2 * Top, Text, 2)) << Text << " at 1.5";
  }
  Between->Game.Signal(SIGTERM);
  AtTwo->Game.Signal(SIGTERM);
  EXPECT_EQ(Between->Game.WaitForExit(support::ExitDeadline), 0);
  EXPECT_EQ(AtTwo->Game.WaitForExit(support::ExitDeadline), 0);
  const std::string Said = "zintel_posed: screen 14400 x 9000 twips, interval 12 ms\n";
  EXPECT_EQ(Between->Game.ErrorOutput(), Said);
  EXPECT_EQ(AtTwo->Game.ErrorOutput(), Said);
}

}  // namespace
}  // namespace zintel::e2e
