// The game in a window of its own (--window) under a small window manager, as a desktop has one:
// a window smaller than the screen that the field and the labels fill whatever its size, paused
// or not, F11 and Alt+Enter between it and covering the screen from either start, the pointer
// hidden only over the window, and a window shrunk to one pixel or grown past the screen that
// keeps playing, and a window never smaller than the game's smallest.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/e2e/WindowManager.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::Desktop;
using support::PlayScreen;
using support::XServer;

using support::Eventually;
using support::ReactDeadline;
using support::StartDeadline;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// A window's place on the screen: its inside, without the window manager's frame.
struct Place {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

std::ostream& operator<<(std::ostream& Out, const Place& P) {
  return Out << P.Width << " x " << P.Height << " at (" << P.Left << ", " << P.Top << ")";
}

// The screen's pixels inside Where, as far as the screen reaches.
Shot Inside(const Shot& S, const Place& Where) {
  return e2e::Inside(S, Where.Left, Where.Top, Where.Width, Where.Height);
}

// The window three quarters of the screen each way, centred, as --window opens it: the window
// manager's frame may move it by a pixel or two.
bool ThreeQuartersCentred(const Place& P) {
  const auto Near = [](int A, int B) { return std::abs(A - B) <= 2; };
  return P.Width == ScreenWidth * 3 / 4 && P.Height == ScreenHeight * 3 / 4 &&
         Near(P.Left + P.Width / 2, ScreenWidth / 2) && Near(P.Top + P.Height / 2, ScreenHeight / 2);
}

bool CoversTheScreen(const Place& P) {
  return P.Left == 0 && P.Top == 0 && P.Width == ScreenWidth && P.Height == ScreenHeight;
}

// An X screen with a window manager on it (unless Managed says not), then the game started with
// Arguments.
class Desk {
 public:
  explicit Desk(const std::vector<std::string>& Arguments, bool Managed = true)
      : Screen(Desktop::X11, ScreenWidth, ScreenHeight), X(*Screen.GamesXServer()) {
    if (Managed) {
      Manager = std::make_unique<WindowManager>(X);
      if (!Manager->Up()) ADD_FAILURE() << Manager->Problem();
    }
    Game = std::make_unique<GameProcess>(Screen.GameEnvironment(), ZINTEL_BINARY, Arguments);
  }

  // Where the game's window is now, found by its caption wherever the window manager put it;
  // nothing while it does not show.
  std::optional<Place> Placed() const {
    Display* Dpy = X.Connection();
    const Window W = X.FindWindow("Zintel");
    if (W == 0) return std::nullopt;
    XWindowAttributes A{};
    int Left = 0;
    int Top = 0;
    Window Child = 0;
    if (XGetWindowAttributes(Dpy, W, &A) == 0 ||
        XTranslateCoordinates(Dpy, W, DefaultRootWindow(Dpy), 0, 0, &Left, &Top, &Child) == 0) {
      return std::nullopt;
    }
    return Place{Left, Top, A.width, A.height};
  }

  // Waits until the window stands as Wanted says and shows the game laid out for its size.
  // Says what it saw last when that does not come.
  void ExpectLaidOut(const std::function<bool(const Place&)>& Wanted, const std::string& What,
                     std::chrono::milliseconds Timeout = ReactDeadline) {
    std::optional<Place> Last;
    const bool Came = Eventually(
        [&] {
          Last = Placed();
          return Last && Wanted(*Last) && LaidOut(Inside(X.Grab(), *Last));
        },
        Timeout);
    if (Came) return;
    if (!Last) {
      ADD_FAILURE() << What << ": no window captioned Zintel shows; the game said: " << Game->ErrorOutput();
    } else {
      ADD_FAILURE() << What << ": the window is " << *Last << ", and "
                    << (Wanted(*Last) ? "the game is not laid out for that size" : "that is not where it should be")
                    << "; the screen it showed is kept in " << support::KeepShot(X.Grab(), "windowed-game");
    }
  }

  void Resize(int Width, int Height) const {
    Display* Dpy = X.Connection();
    const Window W = X.FindWindow("Zintel");
    ASSERT_NE(W, 0u) << "no window captioned Zintel shows";
    XResizeWindow(Dpy, W, static_cast<unsigned>(Width), static_cast<unsigned>(Height));
    XSync(Dpy, False);
  }

  PlayScreen Screen;
  const XServer& X;
  std::unique_ptr<WindowManager> Manager;
  std::unique_ptr<GameProcess> Game;
};

TEST(WindowedGame, OpensThreeQuartersOfTheScreenCentredAndHidesThePointerOnlyOverIt) {
  Desk D({"--window"});
  D.ExpectLaidOut(ThreeQuartersCentred, "the window --window opens", StartDeadline);
  const std::optional<Place> P = D.Placed();
  ASSERT_TRUE(P.has_value());

  D.X.MovePointer(P->Left + P->Width / 2, P->Top + P->Height / 2);
  EXPECT_TRUE(Eventually([&] { return !D.X.PointerShows(); }, ReactDeadline)) << "the pointer shows over the game";
  D.X.MovePointer(P->Left / 2, P->Top / 2);
  EXPECT_TRUE(Eventually([&] { return D.X.PointerShows(); }, ReactDeadline))
      << "the pointer is hidden beside the game's window too";
  D.X.MovePointer(P->Left + P->Width / 2, P->Top + P->Height / 2);
  EXPECT_TRUE(Eventually([&] { return !D.X.PointerShows(); }, ReactDeadline))
      << "the pointer shows over the game once it has been outside";
}

// The keys that switch between covering the screen and a window.
enum class SwitchKey { F11, AltEnter };

std::string NameOf(SwitchKey K) { return K == SwitchKey::F11 ? "F11" : "AltEnter"; }
void PrintTo(SwitchKey K, std::ostream* Out) { *Out << NameOf(K); }

void PressSwitch(const XServer& X, SwitchKey Key) {
  if (Key == SwitchKey::F11) {
    X.Press(XK_F11);
    return;
  }
  X.Hold(XK_Alt_L);
  X.Press(XK_Return);
  X.Release(XK_Alt_L);
}

// Started in a window or not, by F11 or Alt+Enter, with a window manager or on an X server alone.
class WindowModeSwitch : public testing::TestWithParam<std::tuple<bool, SwitchKey, bool>> {};

TEST_P(WindowModeSwitch, TwicePressedGoesToTheOtherAndBackWithTheLayoutFollowing) {
  const auto [Windowed, Key, Managed] = GetParam();
  Desk D(Windowed ? std::vector<std::string>{"--window"} : std::vector<std::string>{}, Managed);
  const auto Start = Windowed ? ThreeQuartersCentred : CoversTheScreen;
  const auto Other = Windowed ? CoversTheScreen : ThreeQuartersCentred;
  D.ExpectLaidOut(Start, "at the start", StartDeadline);
  // The keys go to the window under the pointer.
  D.X.MovePointer(ScreenWidth / 2, ScreenHeight / 2);

  PressSwitch(D.X, Key);
  D.ExpectLaidOut(Other, "after one press of " + NameOf(Key));
  PressSwitch(D.X, Key);
  D.ExpectLaidOut(Start, "after two presses of " + NameOf(Key));

  // The game never heard them: a switch is no key of its own, and it plays on.
  D.X.Press(XK_p);
  const std::optional<Place> P = D.Placed();
  ASSERT_TRUE(P.has_value());
  const ScreenLayout L{P->Width, P->Height};
  EXPECT_TRUE(Eventually(
      [&] { return ShowsText(Inside(D.X.Grab(), *P), L.LabelLeft(), ScreenLayout::PauseTop(), "-- Paused --"); },
      ReactDeadline))
      << "P did not pause the game after the switches";
  EXPECT_TRUE(D.Game->Running());
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowModeSwitch,
                         testing::Combine(testing::Values(true, false), testing::Values(SwitchKey::F11, SwitchKey::AltEnter),
                                          testing::Values(true, false)),
                         [](const testing::TestParamInfo<std::tuple<bool, SwitchKey, bool>>& I) {
                           return std::string(std::get<0>(I.param) ? "Windowed" : "FullScreen") + "_" +
                                  NameOf(std::get<1>(I.param)) + (std::get<2>(I.param) ? "" : "_NoWindowManager");
                         });

// A game in a window with the focus, and the pointer over it so that the window manager leaves the
// focus there, for a player to leave it.
class LeftGame : public testing::Test {
 protected:
  explicit LeftGame(const std::vector<std::string>& Arguments = {"--window"}) : D(Arguments) {}
  void SetUp() override {
    D.ExpectLaidOut(ThreeQuartersCentred, "the window --window opens", StartDeadline);
    D.X.MovePointer(ScreenWidth / 2, ScreenHeight / 2);
    const std::optional<Place> P = D.Placed();
    ASSERT_TRUE(P.has_value());
    L = ScreenLayout{P->Width, P->Height};
    const Shot Before = Field();
    ASSERT_TRUE(Eventually([&] { return !SameField(L, Before, Field()); }, ReactDeadline)) << "the game does not play";
  }

  Shot Field() const {
    const std::optional<Place> Now = D.Placed();
    return Now ? Inside(D.X.Grab(), *Now) : Shot{};
  }
  bool Paused() const { return ShowsText(Field(), L.LabelLeft(), ScreenLayout::PauseTop(), "-- Paused --"); }

  // Back with the player, the game stays paused until P, then plays on. Back says how it came back.
  void StaysPausedUntilP(const std::string& Back) {
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Paused()) << "the game went on by itself " << Back;
    D.X.Press(XK_p);
    EXPECT_TRUE(Eventually([&] { return !Paused(); }, ReactDeadline)) << "P did not resume the game";
    const Shot Resumed = Field();
    EXPECT_TRUE(Eventually([&] { return !SameField(L, Resumed, Field()); }, ReactDeadline)) << "the game did not play on";
  }

  // A window of another program in the screen's corner, beside the game's, takes the focus, with
  // the pointer on it; until GiveFocusBack.
  Window TakeFocusAway() {
    Display* Dpy = D.X.Connection();
    const Window Other =
        XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 60, 60, 0, 0, WhitePixel(Dpy, DefaultScreen(Dpy)));
    XMapRaised(Dpy, Other);
    XSync(Dpy, False);
    const auto Viewable = [Dpy](Window W) {
      XWindowAttributes A{};
      return XGetWindowAttributes(Dpy, W, &A) != 0 && A.map_state == IsViewable;
    };
    EXPECT_TRUE(Eventually([&] { return Viewable(Other); }, ReactDeadline)) << "the other window did not show";
    D.X.MovePointer(20, 20);
    XSetInputFocus(Dpy, Other, RevertToPointerRoot, CurrentTime);
    XSync(Dpy, False);
    return Other;
  }
  void GiveFocusBack(Window Other) {
    Display* Dpy = D.X.Connection();
    XDestroyWindow(Dpy, Other);
    D.X.MovePointer(ScreenWidth / 2, ScreenHeight / 2);
    XSetInputFocus(Dpy, D.X.FindWindow("Zintel"), RevertToPointerRoot, CurrentTime);
    XSync(Dpy, False);
  }

  Desk D;
  ScreenLayout L{ScreenWidth, ScreenHeight};
};

// A player who turns to another window has left the game: it pauses, and stays paused until P.
TEST_F(LeftGame, PausesWhenAnotherWindowTakesTheFocusUntilPWithTheWindowBack) {
  const Window Other = TakeFocusAway();
  EXPECT_TRUE(Eventually([&] { return Paused(); }, ReactDeadline))
      << "the game did not pause when another window took the focus";
  const Shot Still = Field();
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(SameField(L, Still, Field())) << "the field moved with the game's window left";
  GiveFocusBack(Other);
  StaysPausedUntilP("with the window back");
}

// A replay holds its own pause: left, it pauses as a game does, with the game it plays never
// hearing a P, and left again while paused it stays paused.
class LeftReplay : public LeftGame {
 protected:
  LeftReplay() : LeftGame({"--window", "--replay", ZINTEL_REPLAYS "/hour.replay"}) {}
  bool ReplayPaused() const { return ShowsText(Field(), L.LabelLeft(), ScreenLayout::BandTop(), "Replay paused"); }
};

TEST_F(LeftReplay, PausesWhenAnotherWindowTakesTheFocusAndNeverResumesItself) {
  for (const char* Time : {"the first time", "again, paused already"}) {
    const Window Other = TakeFocusAway();
    EXPECT_TRUE(Eventually([&] { return ReplayPaused(); }, ReactDeadline)) << "the replay did not pause " << Time;
    // Left for longer than a focus that comes straight back.
    std::this_thread::sleep_for(600ms);
    EXPECT_TRUE(ReplayPaused()) << "the replay went on by itself with its window left " << Time;
    GiveFocusBack(Other);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(ReplayPaused()) << "the replay went on by itself after its window was left " << Time;
    const Shot Still = Field();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(SameField(L, Still, Field())) << "the field moved with the replay paused " << Time;
    EXPECT_FALSE(Paused()) << "the game the replay plays heard a P " << Time;
  }
  D.X.Press(XK_p);
  const Shot Resumed = Field();
  EXPECT_TRUE(Eventually([&] { return !SameField(L, Resumed, Field()); }, ReactDeadline)) << "P did not resume the replay";
}

// Minimised, the game is left too, though its window keeps the focus: a desktop that keeps the
// picture of a minimised window for its previews says so by the window's state alone, Iconic and
// hidden, as its window manager marks it when the player minimises it.
TEST_F(LeftGame, PausesWhenMinimisedUntilPWithTheWindowShownAgain) {
  Display* Dpy = D.X.Connection();
  const Window Game = D.X.FindWindow("Zintel");
  const Atom WmState = XInternAtom(Dpy, "WM_STATE", False);
  const Atom NetWmState = XInternAtom(Dpy, "_NET_WM_STATE", False);
  const auto Minimised = [&](bool Yes) {
    const std::array<long, 2> State{Yes ? IconicState : NormalState, 0};
    XChangeProperty(Dpy, Game, WmState, WmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(State.data()), static_cast<int>(State.size()));
    const Atom Hidden = XInternAtom(Dpy, "_NET_WM_STATE_HIDDEN", False);
    XChangeProperty(Dpy, Game, NetWmState, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&Hidden),
                    Yes ? 1 : 0);
    XSync(Dpy, False);
  };
  Minimised(true);
  EXPECT_TRUE(Eventually([&] { return Paused(); }, ReactDeadline)) << "the game did not pause when minimised";

  Minimised(false);
  StaysPausedUntilP("with the window shown again");
}

TEST(WindowedGame, KeepsPlayingInAWindowShrunkToItsSmallestOrLargerThanTheScreen) {
  Desk D({"--window"});
  D.ExpectLaidOut(ThreeQuartersCentred, "the window --window opens", StartDeadline);
  D.X.MovePointer(ScreenWidth / 2, ScreenHeight / 2);
  // The player's paddle where it starts, canvas pixels 48 to 53; only the arrows move it.
  const auto PaddleIs = [&](int Left) {
    return Eventually(
        [&] {
          const std::optional<Place> P = D.Placed();
          return P && PlayerPaddleLeft(ScreenLayout{P->Width, P->Height}, Inside(D.X.Grab(), *P)) == Left;
        },
        ReactDeadline);
  };
  ASSERT_TRUE(PaddleIs(48)) << "the paddle is not where it starts";

  // Asked for one pixel, the window becomes the smallest the game allows: the canvas's 103
  // columns and the strip's 160 across, the labels' two blocks and five lines between them down.
  // The game goes on ticking, and hears the keys.
  ASSERT_NO_FATAL_FAILURE(D.Resize(1, 1));
  std::optional<Place> Least;
  EXPECT_TRUE(Eventually(
      [&] {
        Least = D.Placed();
        return Least && Least->Width == 263 && Least->Height == 305;
      },
      ReactDeadline))
      << "asked for one pixel, the window became " << Least.value_or(Place{});
  for (int I = 0; I < 3; ++I) D.X.Press(XK_Left);
  std::this_thread::sleep_for(500ms);  // ticks at the smallest size: tens of them on an idle machine
  ASSERT_TRUE(D.Game->Running()) << "the game ended at its smallest: " << D.Game->ErrorOutput();
  // Paused from here on: no tick presents the picture again, and yet it follows each new size.
  D.X.Press(XK_p);

  // Larger than the screen each way: what shows of it is the field's top left, where the
  // layout for its whole size puts it.
  const ScreenLayout Large{ScreenWidth * 3 / 2, ScreenHeight * 3 / 2};
  ASSERT_NO_FATAL_FAILURE(D.Resize(Large.Width, Large.Height));
  EXPECT_TRUE(Eventually(
      [&] {
        const std::optional<Place> P = D.Placed();
        if (!P || P->Width != Large.Width || P->Height != Large.Height) return false;
        const Shot Shown = Inside(D.X.Grab(), *P);
        return Large.ScreenX(BorderLeft) < Shown.Width && Large.ScreenY(BorderTop) < Shown.Height &&
               Large.CanvasPixel(Shown, BorderLeft, BorderTop) == BorderGreen;
      },
      ReactDeadline))
      << "the field did not follow a window larger than the screen";
  ASSERT_TRUE(D.Game->Running()) << "the game ended larger than the screen: " << D.Game->ErrorOutput();

  // Back to an ordinary size, all of it laid out, the paddle where the presses at one pixel put
  // it and the game paused.
  ASSERT_NO_FATAL_FAILURE(D.Resize(600, 400));
  D.ExpectLaidOut([](const Place& P) { return P.Width == 600 && P.Height == 400; }, "at 600 x 400");
  EXPECT_TRUE(PaddleIs(45)) << "the presses at one pixel did not move the paddle";
  const std::optional<Place> P = D.Placed();
  ASSERT_TRUE(P.has_value());
  EXPECT_TRUE(
      ShowsText(Inside(D.X.Grab(), *P), ScreenLayout{600, 400}.LabelLeft(), ScreenLayout::PauseTop(), "-- Paused --"))
      << "P pressed at one pixel did not pause the game";
  D.X.Press(XK_Escape);
  EXPECT_EQ(D.Game->WaitForExit(support::ExitDeadline), 0) << "killed by signal " << D.Game->Signalled();
  EXPECT_EQ(D.Game->ErrorOutput(), "");
}

}  // namespace
}  // namespace zintel::e2e
