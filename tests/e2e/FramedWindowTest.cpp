// The game in a window on GNOME's mutter, which frames X windows itself (through its Xwayland)
// and leaves Wayland windows to frame themselves (the game's then has libdecor's): a title bar
// with the game's name, a close button that ends the game as Esc does, edges that resize it, no
// frame covering the screen after F11 and the frame back after F11 again, and the focus pause.

#include <gtest/gtest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"

namespace zintel::e2e {
namespace {

using support::Desktop;
using support::Eventually;
using support::ExitDeadline;
using support::StartDeadline;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
// Taller than any title bar here, shorter than the room above the window --window opens.
constexpr int TitleBand = 24;

// The game's own pixels on the screen: the box around the rows and columns with many black
// pixels, which neither the desktop's background nor a frame has (the compositor's arrow has a
// few).
struct Box {
  int Left = 0;
  int Top = 0;
  int Right = -1;  // the last column and row inside
  int Bottom = -1;
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

std::ostream& operator<<(std::ostream& Out, const Box& B) {
  return Out << B.Width() << " x " << B.Height() << " at (" << B.Left << ", " << B.Top << ")";
}

std::optional<Box> GameBox(const Shot& S) {
  constexpr int Many = 64;
  std::vector<int> InRow(static_cast<size_t>(S.Height));
  std::vector<int> InColumn(static_cast<size_t>(S.Width));
  for (int Y = 0; Y < S.Height; ++Y) {
    for (int X = 0; X < S.Width; ++X) {
      if (S.At(X, Y) != 0) continue;
      ++InRow[static_cast<size_t>(Y)];
      ++InColumn[static_cast<size_t>(X)];
    }
  }
  Box B{S.Width, S.Height, -1, -1};
  for (int Y = 0; Y < S.Height; ++Y) {
    if (InRow[static_cast<size_t>(Y)] < Many) continue;
    B.Top = std::min(B.Top, Y);
    B.Bottom = Y;
  }
  for (int X = 0; X < S.Width; ++X) {
    if (InColumn[static_cast<size_t>(X)] < Many) continue;
    B.Left = std::min(B.Left, X);
    B.Right = X;
  }
  if (B.Right < 0 || B.Bottom < 0) return std::nullopt;
  return B;
}

int Contrast(uint32_t A, uint32_t B) {
  const auto Part = [](uint32_t C, int Shift) { return static_cast<int>((C >> Shift) & 0xFF); };
  return std::abs(Part(A, 16) - Part(B, 16)) + std::abs(Part(A, 8) - Part(B, 8)) + std::abs(Part(A, 0) - Part(B, 0));
}

// The columns of the band above the game's pixels where something stands out of the bar's own
// colour (its most common one): the title's letters and the buttons. -1 when there is no bar.
struct TitleMarks {
  int Count = 0;
  int Rightmost = -1;
};

TitleMarks MarksAbove(const Shot& S, const Box& Game) {
  TitleMarks M;
  if (Game.Top < TitleBand) return M;
  const uint32_t Bar = S.At(Game.Left + 2, Game.Top - 2);
  const uint32_t Desk = S.At(std::max(Game.Left - 40, 0), Game.Top - 2);
  if (Contrast(Bar, Desk) < 30 && Game.Left >= 40) return M;  // the desktop shows there: no bar
  for (int Y = Game.Top - TitleBand; Y < Game.Top; ++Y) {
    for (int X = Game.Left; X <= Game.Right; ++X) {
      if (Contrast(S.At(X, Y), Bar) < 150) continue;
      ++M.Count;
      M.Rightmost = std::max(M.Rightmost, X);
    }
  }
  return M;
}

class FramedWindow : public testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    try {
      Screen = std::make_unique<support::PlayScreen>(GetParam(), ScreenWidth, ScreenHeight);
    } catch (const support::DesktopUnavailable& E) {
      GTEST_SKIP() << E.what();
    }
    Game = std::make_unique<GameProcess>(Screen->GameEnvironment(), ZINTEL_BINARY, std::vector<std::string>{"--window"});
  }

  const support::XServer& X() const { return *Screen->UnderlyingXServer(); }

  // The screen once the game's pixels stand as Holds wants them, laid out for their size.
  std::optional<Shot> WaitFor(const std::string& What, const std::function<bool(const Shot&, const Box&)>& Holds,
                              std::chrono::milliseconds Deadline = support::ReactDeadline) {
    return support::WaitForPicture(
        X(), What,
        [&](const Shot& S) {
          const std::optional<Box> B = GameBox(S);
          return B && LaidOut(Inside(S, B->Left, B->Top, B->Width(), B->Height())) && Holds(S, *B);
        },
        Deadline, [this] { return Game->Running(); });
  }

  std::optional<Shot> WaitForFrame(const std::string& What) {
    return WaitFor(What, [](const Shot& S, const Box& B) { return MarksAbove(S, B).Count >= 20; }, StartDeadline);
  }

  std::unique_ptr<support::PlayScreen> Screen;
  std::unique_ptr<GameProcess> Game;
};

TEST_P(FramedWindow, HasATitleBarWhoseCloseButtonEndsTheGameAsEscDoes) {
  const std::optional<Shot> Up = WaitForFrame("the window with a title bar");
  ASSERT_TRUE(Up) << "no frame: the game said " << Game->ErrorOutput();
  const Box B = *GameBox(*Up);
  // The close button is the bar's rightmost mark.
  const int CloseX = MarksAbove(*Up, B).Rightmost;
  ASSERT_GT(CloseX, B.Left + B.Width() * 3 / 4) << "no button at the bar's right end";
  int CloseY = B.Top - TitleBand;
  while (CloseY < B.Top && Contrast(Up->At(CloseX, CloseY), Up->At(B.Left + 2, B.Top - 2)) < 150) ++CloseY;
  X().MovePointer(CloseX, CloseY);
  X().Button(true);
  X().Button(false);
  EXPECT_EQ(Game->WaitForExit(ExitDeadline), 0) << "killed by signal " << Game->Signalled();
  EXPECT_EQ(Game->ErrorOutput(), "");
}

TEST_P(FramedWindow, ResizesByItsCornerAndF11CoversTheScreenWithoutAFrameAndBack) {
  const std::optional<Shot> Up = WaitForFrame("the window with a title bar");
  ASSERT_TRUE(Up) << "no frame: the game said " << Game->ErrorOutput();
  const Box Opened = *GameBox(*Up);
  // Dragged from just outside its bottom right corner, it grows as the pointer goes. The drag
  // goes on a few pixels at a time until the window has grown: the compositor starts resizing
  // where the pointer stands when it takes the drag up, which may be some way on.
  const auto GrownBy = [&](const Shot& S, const Box& B) {
    return B.Width() >= Opened.Width() + 40 && B.Height() >= Opened.Height() + 20 && MarksAbove(S, B).Count >= 20;
  };
  X().MovePointer(Opened.Right + 3, Opened.Bottom + 3);
  X().Button(true);
  int Step = 0;
  Eventually([&] {
    ++Step;
    X().MovePointer(std::min(Opened.Right + 3 + Step * 3, ScreenWidth - 1), std::min(Opened.Bottom + 3 + Step, ScreenHeight - 1));
    const Shot S = X().Grab();
    const std::optional<Box> B = GameBox(S);
    return B && GrownBy(S, *B);
  });
  X().Button(false);
  // Until the compositor has ended the drag, it takes keys for itself: the window stays as it
  // is, three pictures running, while the pointer moves on.
  std::optional<Box> Before;
  int Still = 0;
  Eventually([&] {
    X().MovePointer(ScreenWidth - 1 - Still % 2 * 20, ScreenHeight - 1);
    const std::optional<Box> Now = GameBox(X().Grab());
    Still = Now && Before && Now->Width() == Before->Width() && Now->Height() == Before->Height() ? Still + 1 : 0;
    Before = Now;
    return Still >= 3;
  });
  const std::optional<Shot> Grown = WaitFor("the window grown by its corner", GrownBy);
  ASSERT_TRUE(Grown) << "it was " << Opened;
  const Box Resized = *GameBox(*Grown);

  Screen->Press(XK_F11);
  EXPECT_TRUE(WaitFor("the game covering the screen", [](const Shot&, const Box& B) {
    return B.Left == 0 && B.Top == 0 && B.Width() == ScreenWidth && B.Height() == ScreenHeight;
  }));
  Screen->Press(XK_F11);
  EXPECT_TRUE(WaitFor("the window back with its frame", [&](const Shot& S, const Box& B) {
    // Where the compositor puts it back, the screen's bottom edge may cut it; the drag may have
    // moved it a pixel more after the picture it was measured on.
    const auto Near = [](int A, int B) { return std::abs(A - B) <= 2; };
    return Near(B.Width(), Resized.Width()) && Near(B.Height(), std::min(Resized.Height(), ScreenHeight - B.Top)) &&
           MarksAbove(S, B).Count >= 20;
  })) << "it was " << Resized;
  Screen->Press(XK_Escape);
  EXPECT_EQ(Game->WaitForExit(ExitDeadline), 0) << "killed by signal " << Game->Signalled();
}

TEST_P(FramedWindow, PausesWhenAnotherWindowTakesTheFocusUntilP) {
  ASSERT_TRUE(WaitForFrame("the window with a title bar")) << "no frame: the game said " << Game->ErrorOutput();
  {
    // Another program's window, covering the screen, takes the focus; gone, it leaves the game
    // paused.
    GameProcess Other(Screen->GameEnvironment(), ZINTEL_POSED_BINARY, {"12"});
    EXPECT_TRUE(WaitFor("the other window covering the screen", [](const Shot&, const Box& B) {
      return B.Left == 0 && B.Top == 0 && B.Width() == ScreenWidth && B.Height() == ScreenHeight;
    }, StartDeadline));
    // A new window need not take the focus (mutter keeps it from windows it thinks unasked for);
    // clicked, it does.
    X().MovePointer(ScreenWidth / 2, ScreenHeight / 2);
    X().Button(true);
    X().Button(false);
    Other.Signal(SIGTERM);
    EXPECT_EQ(Other.WaitForExit(ExitDeadline), 0);
    EXPECT_TRUE(WaitFor("the game paused with its window back", [](const Shot& S, const Box& B) {
      const Shot Window = Inside(S, B.Left, B.Top, B.Width(), B.Height());
      const ScreenLayout L{B.Width(), B.Height()};
      return B.Width() < ScreenWidth && ShowsText(Window, L.LabelLeft(), ScreenLayout::PauseTop(), "-- Paused --");
    })) << "the game did not pause";
  }
  Screen->Press(XK_p);
  EXPECT_TRUE(WaitFor("the game playing again", [](const Shot& S, const Box& B) {
    const Shot Window = Inside(S, B.Left, B.Top, B.Width(), B.Height());
    const ScreenLayout L{B.Width(), B.Height()};
    return Blank(Window, L.LabelLeft(), ScreenLayout::PauseTop(), 12);
  }));
  Screen->Press(XK_Escape);
  EXPECT_EQ(Game->WaitForExit(ExitDeadline), 0) << "killed by signal " << Game->Signalled();
}

INSTANTIATE_TEST_SUITE_P(Desktops, FramedWindow, testing::Values(Desktop::Mutter, Desktop::XwaylandOnMutter),
                         [](const testing::TestParamInfo<Desktop>& I) { return support::NameOf(I.param); });

}  // namespace
}  // namespace zintel::e2e
