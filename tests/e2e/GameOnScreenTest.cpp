// The real game on a real (virtual) screen: what the player sees, read back from the screen's
// pixels, and what the keys and the ways of ending it do. The same checks run on an X server and
// on a Wayland compositor; only what a window system alone has (an X window's attributes, a
// window manager's close button, a window resized under the game) is checked on X11 alone.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "assets/Pictures.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/support/NamedWindow.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::PlayScreen;
using support::WindowSystem;
using support::XServer;

struct ScreenSize {
  WindowSystem System;
  int Width;
  int Height;
};

std::string NameOf(const ScreenSize& S) {
  return std::string(support::NameOf(S.System)) + "_" + std::to_string(S.Width) + "x" + std::to_string(S.Height);
}
void PrintTo(const ScreenSize& S, std::ostream* Out) { *Out << NameOf(S); }

constexpr WindowSystem X11 = WindowSystem::X11;
constexpr WindowSystem Wayland = WindowSystem::Wayland;
// Every size on X11; on Wayland, whose compositor costs more to start, the smallest and largest.
const auto EveryScreen =
    testing::Values(ScreenSize{X11, 640, 480}, ScreenSize{X11, 800, 600}, ScreenSize{X11, 1024, 768},
                    ScreenSize{Wayland, 640, 480}, ScreenSize{Wayland, 1024, 768});
const auto XScreens = testing::Values(ScreenSize{X11, 640, 480}, ScreenSize{X11, 800, 600}, ScreenSize{X11, 1024, 768});

using support::Eventually;
using support::ExitDeadline;
using support::StartDeadline;

// A screen with the game started on it.
class Played {
 public:
  explicit Played(ScreenSize Size)
      : Screen(Size.System, Size.Width, Size.Height),
        X(Screen.X),
        Layout{Size.Width, Size.Height},
        Game(Screen.GameEnvironment()) {}

  // The screen once Holds is true of it, while the game plays; What says what is waited for.
  std::optional<Shot> WaitFor(const std::string& What, const std::function<bool(const Shot&)>& Holds,
                              std::chrono::milliseconds Deadline = support::ReactDeadline) {
    return support::WaitForPicture(X, What, Holds, Deadline, [this] { return Game.Running(); });
  }

  bool BorderShows(const Shot& S) const {
    return Layout.CanvasPixel(S, BorderLeft, BorderTop) == BorderGreen &&
           Layout.CanvasPixel(S, BorderRight, BorderBottom) == BorderGreen;
  }

  // Waits for the first picture: the field's border and the title.
  Shot Up() {
    auto S = WaitFor(
        "the first picture: the field's border and the title", [this](const Shot& Now) {
          return BorderShows(Now) && ShowsText(Now, Layout.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel");
        },
        StartDeadline);
    if (!S) {
      ADD_FAILURE() << "the game did not come up; it said: " << Game.ErrorOutput() << Screen.CompositorLog();
      return X.Grab();
    }
    return *S;
  }

  // The paddle's place once it has stayed there for a few ticks.
  std::optional<int> SettledPaddle(int Expected) {
    std::optional<int> Seen;
    const auto Reads = [&](const Shot& S) {
      Seen = PlayerPaddleLeft(Layout, S);
      return Seen == Expected;
    };
    if (!WaitFor("the player's paddle at " + std::to_string(Expected), Reads)) return Seen;
    // Still there a few ticks later: no press is still on its way.
    std::this_thread::sleep_for(300ms);
    WaitFor("the player's paddle", [&](const Shot& S) { return (Seen = PlayerPaddleLeft(Layout, S)).has_value(); });
    return Seen;
  }

  PlayScreen Screen;
  XServer& X;
  ScreenLayout Layout;
  GameProcess Game;
};

class GameOnScreen : public testing::TestWithParam<ScreenSize> {};
class GameOnXScreen : public testing::TestWithParam<ScreenSize> {};

TEST_P(GameOnScreen, ShowsTheStretchedFieldAndTheLabelsInTheStrip) {
  Played P(GetParam());
  const Shot S = P.Up();
  const ScreenLayout& L = P.Layout;

  // The border: 94 canvas pixels across and 89 down, stretched over all but the strip.
  int Wrong = 0;
  for (int Row = BorderTop; Row <= BorderBottom; ++Row) {
    Wrong += L.CanvasPixel(S, BorderLeft, Row) != BorderGreen;
    Wrong += L.CanvasPixel(S, BorderRight, Row) != BorderGreen;
  }
  for (int Column = BorderLeft; Column <= BorderRight; ++Column) {
    Wrong += L.CanvasPixel(S, Column, BorderTop) != BorderGreen;
    Wrong += L.CanvasPixel(S, Column, BorderBottom) != BorderGreen;
  }
  EXPECT_EQ(Wrong, 0) << "canvas pixels of the border not in its green";
  // Nothing is drawn outside the border.
  int Outside = 0;
  for (int Py = 0; Py < ShownCanvasPixels; ++Py) {
    for (int Px = 0; Px < ShownCanvasPixels; ++Px) {
      const bool Out = Px < BorderLeft || Px > BorderRight || Py < BorderTop || Py > BorderBottom;
      Outside += Out && L.CanvasPixel(S, Px, Py) != Black;
    }
  }
  EXPECT_EQ(Outside, 0);
  // The strip holds only the labels' green on black.
  int Strange = 0;
  for (int Y = 0; Y < L.Height; ++Y) {
    for (int X = L.FieldWidth(); X < L.Width; ++X) Strange += S.At(X, Y) != Black && S.At(X, Y) != BallGreen;
  }
  EXPECT_EQ(Strange, 0);

  const int Left = L.LabelLeft();
  // The title keeps only the line that fits its label: "1.0.2" would print over the credit.
  EXPECT_TRUE(ShowsText(S, Left, ScreenLayout::TitleTop(), "Corvane Zintel"));
  EXPECT_TRUE(Blank(S, Left + 14 * 8, ScreenLayout::TitleTop(), 5));
  EXPECT_TRUE(ShowsText(S, Left, ScreenLayout::CreditTop(), "Mirrowen"));
  EXPECT_TRUE(Blank(S, Left, ScreenLayout::PauseTop(), 12)) << "the pause notice shows while running";
  EXPECT_TRUE(ShowsText(S, Left, ScreenLayout::KeyHelpTop(), "Esc=Exit P=Pause"));
  EXPECT_TRUE(ShowsText(S, Left, ScreenLayout::KeyHelpTop() + 16, "Arrow Keys Move"));
  EXPECT_TRUE(ShowsText(S, Left, L.ScoreTop(), "Score: "));
  EXPECT_TRUE(ShowsText(S, Left, L.BlipsTop(), "Blips: "));
  // Shown only while the player is points down.
  EXPECT_TRUE(Blank(S, Left, L.DownTop(), 12) || ShowsText(S, Left, L.DownTop(), "Down "));

  if (P.Screen.IsX11()) {
    EXPECT_FALSE(P.X.PointerShows()) << "the pointer shows over the game";
    return;
  }
  // A compositor draws the pointer into the picture itself: over the empty middle of the strip
  // it would show as pixels that are neither black nor the labels' green.
  const int PointerX = L.FieldWidth() + StripPixels / 2;
  const int PointerY = L.Height / 2;
  P.X.MovePointer(PointerX, PointerY);
  // The compositor may show its own pointer for a moment, until the game's window has it.
  const auto Clear = [&](const Shot& Now) {
    for (int Y = PointerY - 8; Y < PointerY + 32; ++Y) {
      for (int X = PointerX - 8; X < PointerX + 32 && X < L.Width; ++X) {
        if (Now.At(X, Y) != Black) return false;
      }
    }
    return true;
  };
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(P.WaitFor("no pointer over the game", Clear)) << "the pointer shows over the game";
}

TEST_P(GameOnXScreen, IsABorderlessWindowCoveringTheScreenWithItsCaptionAndIcon) {
  Played P(GetParam());
  P.Up();
  Display* Dpy = P.X.Connection();
  const Window W = P.X.FindWindow("Zintel");
  ASSERT_NE(W, 0u) << "no window captioned Zintel shows";
  XWindowAttributes A{};
  ASSERT_NE(XGetWindowAttributes(Dpy, W, &A), 0);
  EXPECT_EQ(A.x, 0);
  EXPECT_EQ(A.y, 0);
  EXPECT_EQ(A.width, P.Layout.Width);
  EXPECT_EQ(A.height, P.Layout.Height);
  EXPECT_EQ(A.border_width, 0);
  EXPECT_EQ(A.map_state, IsViewable);

  // The icon as the window manager reads it: width, height, then the pixels as ARGB.
  const IconImage Icon = LoadIcon();
  Atom Type = 0;
  int Format = 0;
  unsigned long Count = 0;
  unsigned long After = 0;
  unsigned char* Data = nullptr;
  ASSERT_EQ(XGetWindowProperty(Dpy, W, XInternAtom(Dpy, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL, &Type,
                               &Format, &Count, &After, &Data),
            Success);
  ASSERT_NE(Data, nullptr) << "the window has no icon";
  const auto* Longs = reinterpret_cast<const unsigned long*>(Data);
  ASSERT_GE(Count, 2u);
  EXPECT_EQ(static_cast<int>(Longs[0]), Icon.Width);
  EXPECT_EQ(static_cast<int>(Longs[1]), Icon.Height);
  int Different = 0;
  if (Count == 2 + Icon.Pixels.size()) {
    for (size_t I = 0; I < Icon.Pixels.size(); ++I) Different += (Longs[2 + I] & 0xFFFFFFFFu) != Icon.Pixels[I];
  } else {
    ADD_FAILURE() << "the icon property holds " << Count << " values";
  }
  EXPECT_EQ(Different, 0);
  XFree(Data);
}

TEST_P(GameOnScreen, EachArrowPressMovesThePlayersPaddleOnePixelUntilTheClamp) {
  Played P(GetParam());
  P.Up();
  // Both paddles start at x = 772 twips: the player's spans canvas pixels 48 to 53.
  EXPECT_EQ(P.SettledPaddle(48), 48);

  struct Presses {
    unsigned long Key;
    int Count;
    int Expected;  // the paddle's left end afterwards
  };
  // 60 presses would go 12 pixels past the left bound: the tick holds the paddle 60 twips inside
  // it; at the right, 45 twips inside.
  for (const Presses& Step : {Presses{XK_Left, 1, 47}, Presses{XK_Left, 4, 43}, Presses{XK_Left, 60, 6},
                              Presses{XK_Right, 3, 9}, Presses{XK_Right, 100, 92}}) {
    for (int I = 0; I < Step.Count; ++I) P.X.Press(Step.Key);
    EXPECT_EQ(P.SettledPaddle(Step.Expected), Step.Expected) << Step.Count << " presses";
  }

  // A held key repeats, and each repeat moves the paddle too.
  P.X.Hold(XK_Left);
  std::this_thread::sleep_for(1500ms);
  P.X.Release(XK_Left);
  std::optional<int> Held;
  EXPECT_TRUE(P.WaitFor("the paddle more than one press left of 92", [&](const Shot& S) {
    Held = PlayerPaddleLeft(P.Layout, S);
    return Held.has_value() && *Held <= 92 - 2;
  })) << "holding Left moved the paddle no more than one press: it stands at " << Held.value_or(-1);
}

TEST_P(GameOnScreen, PFreezesTheFieldWithTheNoticeShownAndPAgainResumes) {
  Played P(GetParam());
  P.Up();
  const ScreenLayout& L = P.Layout;
  const auto NoticeShows = [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); };

  P.X.Press(XK_p);
  const std::optional<Shot> Paused = P.WaitFor("the pause notice", NoticeShows);
  ASSERT_TRUE(Paused.has_value()) << "P did not show the pause notice";

  // Nothing moves, not even for the arrow keys.
  std::this_thread::sleep_for(400ms);
  P.X.Press(XK_Left);
  P.X.Press(XK_Right);
  P.X.Press(XK_Right);
  std::this_thread::sleep_for(400ms);
  const Shot Later = P.X.Grab();
  EXPECT_TRUE(SameField(L, *Paused, Later)) << "the field moved while paused";
  EXPECT_TRUE(NoticeShows(Later));

  // P with Shift held is P all the same.
  P.X.Press(XK_p, true);
  EXPECT_TRUE(P.WaitFor("the pause notice gone", [&](const Shot& S) { return Blank(S, L.LabelLeft(), L.PauseTop(), 12); }))
      << "the notice stayed";
  EXPECT_TRUE(P.WaitFor("the field moving again", [&](const Shot& S) { return !SameField(L, *Paused, S); }))
      << "the field did not move again";
}

// On Wayland the cover goes over the compositor's window: the picture comes back from what the
// game last gave the compositor.
TEST_P(GameOnScreen, ACoveredWindowIsDrawnAgainWhenUncovered) {
  Played P(GetParam());
  P.Up();
  const ScreenLayout& L = P.Layout;
  // Paused, nothing but the uncovering can bring the picture back.
  P.X.Press(XK_p);
  const std::optional<Shot> Paused =
      P.WaitFor("the pause notice", [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); });
  ASSERT_TRUE(Paused.has_value());

  Display* Dpy = P.X.Connection();
  XSetWindowAttributes A{};
  A.override_redirect = True;
  A.background_pixel = WhitePixel(Dpy, DefaultScreen(Dpy));
  const Window Cover =
      XCreateWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, static_cast<unsigned>(L.Width), static_cast<unsigned>(L.Height),
                    0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &A);
  XMapRaised(Dpy, Cover);
  XSync(Dpy, False);
  ASSERT_TRUE(P.WaitFor("the white cover on screen", [](const Shot& S) { return S.At(0, 0) == 0xFFFFFFu; }));
  XDestroyWindow(Dpy, Cover);
  XSync(Dpy, False);

  const auto Restored = [&](const Shot& S) { return S.Pixels == Paused->Pixels; };
  EXPECT_TRUE(P.WaitFor("the paused picture back", Restored)) << "the picture and labels did not come back";
}

TEST_P(GameOnXScreen, ANewWindowSizeMovesTheLabelsAndStretchesTheFieldAnew) {
  Played P(GetParam());
  P.Up();
  // What a window manager does to a full-screen window when the screen's resolution changes.
  const ScreenLayout Smaller{P.Layout.Width - 160, P.Layout.Height - 120};
  Display* Dpy = P.X.Connection();
  const Window W = P.X.FindWindow("Zintel");
  ASSERT_NE(W, 0u);
  XResizeWindow(Dpy, W, static_cast<unsigned>(Smaller.Width), static_cast<unsigned>(Smaller.Height));
  XSync(Dpy, False);

  const auto Relaid = [&](const Shot& S) {
    return Smaller.CanvasPixel(S, BorderLeft, BorderTop) == BorderGreen &&
           Smaller.CanvasPixel(S, BorderRight, BorderBottom) == BorderGreen &&
           ShowsText(S, Smaller.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel") &&
           ShowsText(S, Smaller.LabelLeft(), Smaller.ScoreTop(), "Score: ");
  };
  EXPECT_TRUE(P.WaitFor("the field and labels laid out for the smaller window", Relaid)) << "the labels or the field did not follow the window";
}

TEST_P(GameOnScreen, SAtTheStartLeadsToTheEnding) {
  Played P(GetParam());
  P.Up();
  const ScreenLayout& L = P.Layout;
  const PictureSet Pictures = LoadPictures();
  const Canvas& Ending = Pictures[EndingPicture];

  // In gravity mode the first ball falls out of the field; once it is far enough below, the
  // game ends: the labels go and the ending picture takes the field's place.
  P.X.Press(XK_s);
  const auto EndingShows = [&](const Shot& S) {
    for (int Y = 0; Y < L.Height; ++Y) {
      for (int X = L.FieldWidth(); X < L.Width; ++X) {
        if (S.At(X, Y) != Black) return false;
      }
    }
    return FieldShows(L, S, Ending.Pixels(), Ending.WidthPixels(), Ending.HeightPixels());
  };
  EXPECT_TRUE(P.WaitFor("the ending picture alone", EndingShows, StartDeadline)) << "no ending";

  // The ending holds, and Esc still ends the game.
  P.X.Press(XK_Escape);
  EXPECT_EQ(P.Game.WaitForExit(ExitDeadline), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameOnScreen, EveryScreen,
                         [](const testing::TestParamInfo<ScreenSize>& I) { return NameOf(I.param); });
INSTANTIATE_TEST_SUITE_P(Screens, GameOnXScreen, XScreens,
                         [](const testing::TestParamInfo<ScreenSize>& I) { return NameOf(I.param); });

// The ways a player ends the game: each leaves with status 0 and the pointer back.
enum class Ending { Escape, WindowClose, Terminate, Interrupt };

std::string NameOf(Ending E) {
  switch (E) {
    case Ending::Escape:
      return "Escape";
    case Ending::WindowClose:
      return "WindowClose";
    case Ending::Terminate:
      return "SIGTERM";
    case Ending::Interrupt:
      return "SIGINT";
  }
  return "?";
}

void PrintTo(Ending E, std::ostream* Out) { *Out << NameOf(E); }

class GameEnds : public testing::TestWithParam<std::tuple<ScreenSize, Ending>> {};

TEST_P(GameEnds, WithStatusZeroAtOnceAndThePointerBack) {
  const auto [Size, How] = GetParam();
  Played P(Size);
  P.Up();
  const bool X11 = P.Screen.IsX11();
  if (X11) {
    EXPECT_FALSE(P.X.PointerShows());
  }

  const auto Asked = std::chrono::steady_clock::now();
  switch (How) {
    case Ending::Escape:
      P.X.Press(XK_Escape);
      break;
    case Ending::WindowClose: {
      const Window W = P.X.FindWindow("Zintel");
      ASSERT_NE(W, 0u);
      P.X.AskToClose(W);
      break;
    }
    case Ending::Terminate:
      P.Game.Signal(SIGTERM);
      break;
    case Ending::Interrupt:
      P.Game.Signal(SIGINT);
      break;
  }
  // It takes well under a second (exit_ms records it); the deadline leaves room for a busy machine.
  const std::optional<int> Code = P.Game.WaitForExit(ExitDeadline);
  const auto Took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Asked);
  EXPECT_EQ(Code, 0) << "killed by signal " << P.Game.Signalled();
  RecordProperty("exit_ms", static_cast<int>(Took.count()));
  EXPECT_EQ(P.Game.ErrorOutput(), "");
  if (!X11) return;
  // The server lets go of the window when it notices the game's connection close: not merely
  // unmapped, gone.
  EXPECT_TRUE(Eventually([&] { return support::AnyWindow(P.X.Connection(), "Zintel") == 0; })) << "the window stayed";
  EXPECT_TRUE(Eventually([&] { return P.X.PointerShows(); })) << "the pointer stayed hidden";
}

// A window manager's close button is X11's; the rest end the game on both.
INSTANTIATE_TEST_SUITE_P(XScreens, GameEnds,
                         testing::Combine(XScreens, testing::Values(Ending::Escape, Ending::WindowClose,
                                                                    Ending::Terminate, Ending::Interrupt)),
                         [](const testing::TestParamInfo<std::tuple<ScreenSize, Ending>>& I) {
                           return NameOf(std::get<0>(I.param)) + "_" + NameOf(std::get<1>(I.param));
                         });
INSTANTIATE_TEST_SUITE_P(WaylandScreens, GameEnds,
                         testing::Combine(testing::Values(ScreenSize{Wayland, 800, 600}),
                                          testing::Values(Ending::Escape, Ending::Terminate, Ending::Interrupt)),
                         [](const testing::TestParamInfo<std::tuple<ScreenSize, Ending>>& I) {
                           return NameOf(std::get<0>(I.param)) + "_" + NameOf(std::get<1>(I.param));
                         });

}  // namespace
}  // namespace zintel::e2e
