// The real game on a real (virtual) screen: what the player sees, read back from the screen's
// pixels, and what the keys and the ways of ending it do. The same checks run on every desktop
// in the table: an X server, weston and kwin, sway natively and through its Xwayland; only what
// an X server alone gives the test (an X window's attributes, a window manager's close button, a
// window resized under the game, a window laid over the screen) is checked where it has one.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "app/screen/PresentPath.h"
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
using support::Desktop;
using support::PlayScreen;
using support::XServer;

struct ScreenSize {
  Desktop Kind;
  int Width;
  int Height;
};

std::string NameOf(const ScreenSize& S) {
  return std::string(support::NameOf(S.Kind)) + "_" + std::to_string(S.Width) + "x" + std::to_string(S.Height);
}
void PrintTo(const ScreenSize& S, std::ostream* Out) { *Out << NameOf(S); }

constexpr Desktop X11 = Desktop::X11;
constexpr ScreenSize XSizes[] = {{X11, 640, 480}, {X11, 800, 600}, {X11, 1024, 768}};
// Every size on X11; on the compositors, which cost more to start, one or two.
constexpr ScreenSize CompositorSizes[] = {{Desktop::Weston, 640, 480},
                                          {Desktop::Weston, 1024, 768},
                                          {Desktop::Kwin, 800, 600},
                                          {Desktop::Mutter, 800, 600},
                                          {Desktop::XwaylandOnMutter, 800, 600},
                                          {Desktop::Sway, 1024, 768},
                                          {Desktop::XwaylandOnSway, 800, 600}};
const auto EveryScreen = testing::Values(XSizes[0], XSizes[1], XSizes[2], CompositorSizes[0], CompositorSizes[1],
                                         CompositorSizes[2], CompositorSizes[3], CompositorSizes[4], CompositorSizes[5],
                                         CompositorSizes[6]);
const auto XScreens = testing::ValuesIn(XSizes);
// Where the test has an X server under the game's window to lay a window over it: all but sway.
// On mutter the pointer comes back from the window laid over it where its rig parked it, so the
// arrow mutter may draw there stays in the corner the test leaves out (PlayScreen.h).
const auto CoverableScreens = testing::Values(XSizes[0], XSizes[1], XSizes[2], CompositorSizes[0], CompositorSizes[1],
                                              CompositorSizes[2], CompositorSizes[3], CompositorSizes[4]);

using support::Eventually;
using support::ExitDeadline;
using support::StartDeadline;

// A screen with the game started on it.
class Played {
 public:
  explicit Played(ScreenSize Size)
      : Screen(Size.Kind, Size.Width, Size.Height),
        Layout{Size.Width, Size.Height},
        Game(Screen.GameEnvironment()) {}

  // The screen once Holds is true of it, while the game plays; What says what is waited for.
  std::optional<Shot> WaitFor(const std::string& What, const std::function<bool(const Shot&)>& Holds,
                              std::chrono::milliseconds Deadline = support::ReactDeadline) {
    return support::WaitForPicture([this] { return Screen.Grab(); }, What, Holds, Deadline,
                                   [this] { return Game.Running(); });
  }

  bool BorderShows(const Shot& S) const {
    return Layout.CanvasPixel(S, BorderLeft, BorderTop) == BorderGreen &&
           Layout.CanvasPixel(S, BorderRight, BorderBottom) == BorderGreen;
  }

  // Waits for the first picture: the field's border and the title.
  Shot Up() {
    auto S = WaitFor(
        "the first picture: the field's border and the title",
        [this](const Shot& Now) {
          return BorderShows(Now) && ShowsText(Now, Layout.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel");
        },
        StartDeadline);
    if (!S) {
      ADD_FAILURE() << "the game did not come up; it said: " << Game.ErrorOutput() << Screen.CompositorLog();
      return Screen.Grab();
    }
    return *S;
  }

  // A picture drawn after Before: the game has ticked since, and has taken in whatever reached
  // it before Before was grabbed.
  std::optional<Shot> NextPicture(const Shot& Before) {
    return WaitFor("a picture after the one before", [&](const Shot& Now) { return !SameField(Layout, Before, Now); });
  }

  // The paddle's place once it has stayed there over a few more pictures.
  std::optional<int> SettledPaddle(int Expected) {
    std::optional<int> Seen;
    const auto Reads = [&](const Shot& S) {
      Seen = PlayerPaddleLeft(Layout, S);
      return Seen == Expected;
    };
    std::optional<Shot> Last = WaitFor("the player's paddle at " + std::to_string(Expected), Reads);
    // Still there a few pictures later: no press is still on its way.
    for (int Picture = 0; Picture < 3 && Last; ++Picture) Last = NextPicture(*Last);
    WaitFor("the player's paddle", [&](const Shot& S) { return (Seen = PlayerPaddleLeft(Layout, S)).has_value(); });
    return Seen;
  }

  PlayScreen Screen;
  ScreenLayout Layout;
  GameProcess Game;
};

ScreenSize SizeOf(const ScreenSize& S) { return S; }

// The game started on the parameter's screen before each test, or the test skipped, with the
// reason, where that desktop cannot start.
template <typename Param>
class OnScreen : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    try {
      Playing.emplace(SizeOf(this->GetParam()));
    } catch (const support::DesktopUnavailable& E) {
      GTEST_SKIP() << E.what();
    }
  }
  std::optional<Played> Playing;
};

class GameOnScreen : public OnScreen<ScreenSize> {};
class GameOnXScreen : public OnScreen<ScreenSize> {};
class GameUnderCover : public OnScreen<ScreenSize> {};

TEST_P(GameOnScreen, ShowsTheStretchedFieldAndTheLabelsInTheStrip) {
  Played& P = *Playing;
  const Shot S = P.Up();
  const ScreenLayout& L = P.Layout;

  // The border: 94 canvas pixels across and 89 down, stretched over all but the strip. The one
  // ball may stand on it: a ball that starts beside the right or bottom side, heading out, moves
  // onto the border at its first tick before it turns.
  int Wrong = 0;
  int Ball = 0;
  const auto Check = [&](int Column, int Row) {
    const uint32_t Pixel = L.CanvasPixel(S, Column, Row);
    Ball += Pixel == BallGreen;
    Wrong += Pixel != BorderGreen && Pixel != BallGreen;
  };
  for (int Row = BorderTop; Row <= BorderBottom; ++Row) {
    Check(BorderLeft, Row);
    Check(BorderRight, Row);
  }
  for (int Column = BorderLeft + 1; Column < BorderRight; ++Column) {  // the corners counted above
    Check(Column, BorderTop);
    Check(Column, BorderBottom);
  }
  EXPECT_EQ(Wrong, 0) << "canvas pixels of the border in neither its green nor a ball's";
  EXPECT_LE(Ball, 1) << "canvas pixels of the border in a ball's green";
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
    for (int X = L.FieldWidth(); X < L.Width; ++X) {
      Strange += S.At(X, Y) != Black && S.At(X, Y) != BallGreen && !P.Screen.ParkedPointerAt(X, Y);
    }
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

  // Sway here has no pointer at all.
  if (!P.Screen.HasPointer()) return;
  const int PointerX = L.FieldWidth() + StripPixels / 2;
  const int PointerY = L.Height / 2;
  P.Screen.MovePointer(PointerX, PointerY);
  if (!P.Screen.PointerInPicture()) {
    // The X server shows the cursor the game's window (or kwin's, for the game's surface) asks for.
    if (P.Screen.KeepsItsOwnCursor()) GTEST_SKIP() << "kwin 6 nested keeps its own X cursor whatever its clients ask";
    const XServer& X = *P.Screen.UnderlyingXServer();
    EXPECT_TRUE(Eventually([&] { return !X.PointerShows(); })) << "the pointer shows over the game";
    return;
  }
  // Weston draws the pointer into the picture itself: over the empty middle of the strip it
  // would show as pixels that are neither black nor the labels' green.
  // The compositor may show its own pointer for a moment, until the game's window has it.
  const auto Clear = [&](const Shot& Now) {
    for (int Y = PointerY - 8; Y < PointerY + 32; ++Y) {
      for (int X = PointerX - 8; X < PointerX + 32 && X < L.Width; ++X) {
        if (Now.At(X, Y) != Black) return false;
      }
    }
    return true;
  };
  // Clear once the game has drawn twice since the move: the compositor has had the move by then.
  std::optional<Shot> After = P.NextPicture(P.Screen.Grab());
  if (After) After = P.NextPicture(*After);
  EXPECT_TRUE(After && P.WaitFor("no pointer over the game", Clear)) << "the pointer shows over the game";
}

TEST_P(GameOnXScreen, IsABorderlessWindowCoveringTheScreenWithItsCaptionAndIcon) {
  Played& P = *Playing;
  P.Up();
  const XServer& X = *P.Screen.GamesXServer();
  Display* Dpy = X.Connection();
  const Window W = X.FindWindow("Zintel");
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
  Played& P = *Playing;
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
    P.Screen.Press(Step.Key, Step.Count);
    EXPECT_EQ(P.SettledPaddle(Step.Expected), Step.Expected) << Step.Count << " presses";
  }

  // A held key repeats, and each repeat moves the paddle too.
  P.Screen.Hold(XK_Left, 1500ms);
  std::optional<int> Held;
  EXPECT_TRUE(P.WaitFor("the paddle more than one press left of 92",
                        [&](const Shot& S) {
                          Held = PlayerPaddleLeft(P.Layout, S);
                          return Held.has_value() && *Held <= 92 - 2;
                        }))
      << "holding Left moved the paddle no more than one press: it stands at " << Held.value_or(-1);
}

TEST_P(GameOnScreen, PFreezesTheFieldWithTheNoticeShownAndPAgainResumes) {
  Played& P = *Playing;
  P.Up();
  const ScreenLayout& L = P.Layout;
  const auto NoticeShows = [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); };
  EXPECT_EQ(P.SettledPaddle(48), 48);

  P.Screen.Press(XK_p);
  const std::optional<Shot> Paused = P.WaitFor("the pause notice", NoticeShows);
  ASSERT_TRUE(Paused.has_value()) << "P did not show the pause notice";

  // Nothing moves, not even for the arrow keys: the paddle stands where it stood once the game
  // runs again.
  P.Screen.Press(XK_Left);
  P.Screen.Press(XK_Right, 2);
  const Shot Later = P.Screen.Grab();
  EXPECT_TRUE(SameField(L, *Paused, Later)) << "the field moved while paused";
  EXPECT_TRUE(NoticeShows(Later));

  // P with Shift held is P all the same.
  P.Screen.Press(XK_p, 1, true);
  EXPECT_TRUE(P.WaitFor("the pause notice gone", [&](const Shot& S) {
    return Blank(S, L.LabelLeft(), L.PauseTop(), 12);
  })) << "the notice stayed";
  EXPECT_TRUE(P.NextPicture(*Paused)) << "the field did not move again";
  EXPECT_EQ(P.SettledPaddle(48), 48) << "the arrows moved the paddle while paused";
}

// Without a graphics card the game draws on the processor, and the OpenGL libraries (tens of
// megabytes, and tens of milliseconds to start them) have no business in it, on any desktop.
TEST_P(GameOnScreen, DrawsWithNoOpenGlLoaded) {
  if (ChoosePresentPath() == PresentPath::Accelerated) GTEST_SKIP() << "this machine's OpenGL has a graphics card";
  Played& P = *Playing;
  P.Up();
  std::ifstream Maps("/proc/" + std::to_string(P.Game.Pid()) + "/maps");
  ASSERT_TRUE(Maps.is_open());
  std::set<std::string> Loaded;
  for (std::string Line; std::getline(Maps, Line);) {
    const size_t Path = Line.find('/');
    if (Path == std::string::npos) continue;
    const std::string File = Line.substr(Path);
    for (const char* OpenGl : {"libEGL", "libGL", "libOpenGL", "libglapi", "_dri.so", "libgallium", "libLLVM",
                               "libvulkan"}) {
      if (File.find(OpenGl) != std::string::npos) Loaded.insert(File);
    }
  }
  EXPECT_TRUE(Loaded.empty()) << "the game has loaded OpenGL: " << testing::PrintToString(Loaded);
}

// On Wayland the cover goes over the compositor's window: the picture comes back from what the
// game last gave the compositor.
TEST_P(GameUnderCover, ACoveredWindowIsDrawnAgainWhenUncovered) {
  Played& P = *Playing;
  P.Up();
  const ScreenLayout& L = P.Layout;
  // Paused, nothing but the uncovering can bring the picture back.
  P.Screen.Press(XK_p);
  const std::optional<Shot> Paused = P.WaitFor(
      "the pause notice", [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); });
  ASSERT_TRUE(Paused.has_value());

  Display* Dpy = P.Screen.UnderlyingXServer()->Connection();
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

  const auto Restored = [&](const Shot& S) {
    for (int Y = 0; Y < S.Height; ++Y) {
      for (int X = 0; X < S.Width; ++X) {
        if (S.At(X, Y) != Paused->At(X, Y) && !P.Screen.ParkedPointerAt(X, Y)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(P.WaitFor("the paused picture back", Restored)) << "the picture and labels did not come back";
}

TEST_P(GameOnXScreen, ANewWindowSizeMovesTheLabelsAndStretchesTheFieldAnew) {
  Played& P = *Playing;
  P.Up();
  // What a window manager does to a full-screen window when the screen's resolution changes.
  const ScreenLayout Smaller{P.Layout.Width - 160, P.Layout.Height - 120};
  const XServer& X = *P.Screen.GamesXServer();
  Display* Dpy = X.Connection();
  const Window W = X.FindWindow("Zintel");
  ASSERT_NE(W, 0u);
  XResizeWindow(Dpy, W, static_cast<unsigned>(Smaller.Width), static_cast<unsigned>(Smaller.Height));
  XSync(Dpy, False);

  const auto Relaid = [&](const Shot& S) {
    return Smaller.CanvasPixel(S, BorderLeft, BorderTop) == BorderGreen &&
           Smaller.CanvasPixel(S, BorderRight, BorderBottom) == BorderGreen &&
           ShowsText(S, Smaller.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel") &&
           ShowsText(S, Smaller.LabelLeft(), Smaller.ScoreTop(), "Score: ");
  };
  EXPECT_TRUE(P.WaitFor("the field and labels laid out for the smaller window", Relaid))
      << "the labels or the field did not follow the window";
}

TEST_P(GameOnScreen, SAtTheStartLeadsToTheEndingWhereEnterPlaysAgain) {
  Played& P = *Playing;
  P.Up();
  const ScreenLayout& L = P.Layout;
  const PictureSet Pictures = LoadPictures();
  const Canvas& Ending = Pictures[EndingPicture];

  // In gravity mode the first ball falls out of the field; once it is far enough below, the
  // game ends: the labels go, the ending picture takes the field's place, and the strip's free
  // band says the best score and how long the game went on, and how to go on, over nothing else.
  // The balls fly from the first picture, and the S takes a moment to come: on a slow machine the
  // player's paddle may meet a ball before it does, and that catch is the game's best (seen as
  // "Best 1"). The band's figure itself is tested with the game's loop; here it is any one figure.
  constexpr int BandLines = 3;
  const auto SaysBestAndLength = [&](const Shot& S) {
    for (char Best = '0'; Best <= '9'; ++Best) {
      if (ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop(), std::string("Best ") + Best + " in 0:")) return true;
    }
    return false;
  };
  P.Screen.Press(XK_s);
  const auto EndingShows = [&](const Shot& S) {
    for (int Y = 0; Y < L.Height; ++Y) {
      if (Y >= ScreenLayout::BandTop() && Y < ScreenLayout::BandTop() + BandLines * 16) continue;
      for (int X = L.FieldWidth(); X < L.Width; ++X) {
        if (S.At(X, Y) != Black && !P.Screen.ParkedPointerAt(X, Y)) return false;
      }
    }
    return FieldShows(L, S, Ending.Pixels(), Ending.WidthPixels(), Ending.HeightPixels()) &&
           SaysBestAndLength(S) &&
           ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop() + 16, "Enter: play again") &&
           ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop() + 32, "Esc: quit");
  };
  EXPECT_TRUE(P.WaitFor("the ending picture with the band's words alone", EndingShows, StartDeadline)) << "no ending";

  // Enter starts a new game, as a new start of the program would: the field, every label back
  // and the band's words gone.
  P.Screen.Press(XK_Return);
  EXPECT_TRUE(P.WaitFor("a new game", [&](const Shot& S) {
    return P.BorderShows(S) && ShowsText(S, L.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel") &&
           ShowsText(S, L.LabelLeft(), L.ScoreTop(), "Score: ") && Blank(S, L.LabelLeft(), ScreenLayout::BandTop(), 17);
  })) << "Enter at the ending did not start a new game";

  // It ends as the first did, and there Esc still ends the game.
  P.Screen.Press(XK_s);
  EXPECT_TRUE(P.WaitFor("the second ending", EndingShows, StartDeadline)) << "no second ending";
  P.Screen.Press(XK_Escape);
  EXPECT_EQ(P.Game.WaitForExit(ExitDeadline), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameOnScreen, EveryScreen,
                         [](const testing::TestParamInfo<ScreenSize>& I) { return NameOf(I.param); });
INSTANTIATE_TEST_SUITE_P(Screens, GameOnXScreen, XScreens,
                         [](const testing::TestParamInfo<ScreenSize>& I) { return NameOf(I.param); });
INSTANTIATE_TEST_SUITE_P(Screens, GameUnderCover, CoverableScreens,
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

ScreenSize SizeOf(const std::tuple<ScreenSize, Ending>& Case) { return std::get<0>(Case); }

class GameEnds : public OnScreen<std::tuple<ScreenSize, Ending>> {};

TEST_P(GameEnds, WithStatusZeroAtOnceAndThePointerBack) {
  const Ending How = std::get<1>(GetParam());
  Played& P = *Playing;
  P.Up();
  const XServer* X = P.Screen.GamesXServer();
  if (X != nullptr) {
    EXPECT_FALSE(X->PointerShows());
  }

  const auto Asked = std::chrono::steady_clock::now();
  switch (How) {
    case Ending::Escape:
      P.Screen.Press(XK_Escape);
      break;
    case Ending::WindowClose: {
      const Window W = X->FindWindow("Zintel");
      ASSERT_NE(W, 0u);
      X->AskToClose(W);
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
  if (X == nullptr) return;
  // The server lets go of the window when it notices the game's connection close: not merely
  // unmapped, gone.
  EXPECT_TRUE(Eventually([&] { return support::AnyWindow(X->Connection(), "Zintel") == 0; })) << "the window stayed";
  EXPECT_TRUE(Eventually([&] { return X->PointerShows(); })) << "the pointer stayed hidden";
}

// A window manager's close button is X11's; the rest end the game on every desktop.
INSTANTIATE_TEST_SUITE_P(XScreens, GameEnds,
                         testing::Combine(XScreens, testing::Values(Ending::Escape, Ending::WindowClose,
                                                                    Ending::Terminate, Ending::Interrupt)),
                         [](const testing::TestParamInfo<std::tuple<ScreenSize, Ending>>& I) {
                           return NameOf(std::get<0>(I.param)) + "_" + NameOf(std::get<1>(I.param));
                         });
INSTANTIATE_TEST_SUITE_P(CompositorScreens, GameEnds,
                         testing::Combine(testing::Values(ScreenSize{Desktop::Weston, 800, 600},
                                                          ScreenSize{Desktop::Kwin, 800, 600},
                                                          ScreenSize{Desktop::Mutter, 800, 600},
                                                          ScreenSize{Desktop::XwaylandOnMutter, 800, 600},
                                                          ScreenSize{Desktop::Sway, 800, 600},
                                                          ScreenSize{Desktop::XwaylandOnSway, 800, 600}),
                                          testing::Values(Ending::Escape, Ending::Terminate, Ending::Interrupt)),
                         [](const testing::TestParamInfo<std::tuple<ScreenSize, Ending>>& I) {
                           return NameOf(std::get<0>(I.param)) + "_" + NameOf(std::get<1>(I.param));
                         });

}  // namespace
}  // namespace zintel::e2e
