// zintel.exe, the game built for Windows, under Wine on Xvfb screens: the same picture as the
// Linux build's, the same keys, the same ways of ending. Every game gets a Wine prefix of its
// own, made for its display, and its wineserver is ended with it.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/e2e/WindowManager.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"
#include "tests/windows/WinePrefix.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;
using support::XServer;

using support::ExitDeadline;
using support::ReactDeadline;
using support::StartDeadline;

// zintel.exe started under Wine as a player would start it.
std::unique_ptr<GameProcess> StartWindowsGame(const WinePrefix& Prefix) {
  return std::make_unique<GameProcess>(Prefix.Environment, ZINTEL_WINE, std::vector<std::string>{ZINTEL_WINDOWS_GAME});
}

// A screen with zintel.exe started on it, under a small window manager as a desktop has one.
class WinePlayed {
 public:
  WinePlayed(int Width, int Height) : X(Width, Height), Layout{Width, Height}, Prefix(X.Name()) {
    if (!Prefix.Made) return;
    Manager = std::make_unique<WindowManager>(X);
    if (Manager->Up()) Game = StartWindowsGame(Prefix);
  }

  // The screen once Holds is true of it, while the game plays; What says what is waited for.
  std::optional<Shot> WaitFor(const std::string& What, const std::function<bool(const Shot&)>& Holds,
                              std::chrono::milliseconds Deadline = ReactDeadline) {
    return support::WaitForPicture(X, What, Holds, Deadline, [this] { return Game && Game->Running(); });
  }

  // The first picture: the field's border where the layout puts it, and the title.
  std::optional<Shot> Up() {
    if (!Game) {
      ADD_FAILURE() << (!Prefix.Made ? Prefix.Problem : Manager->Problem());
      return std::nullopt;
    }
    auto S = WaitFor(
        "the first picture", [this](const Shot& Now) { return FirstPicture(Layout, Now); }, StartDeadline);
    if (!S) ADD_FAILURE() << "zintel.exe did not come up; it said: " << Game->ErrorOutput();
    return S;
  }

  static bool FirstPicture(const ScreenLayout& L, const Shot& S) {
    return L.CanvasPixel(S, BorderLeft, BorderTop) == BorderGreen &&
           L.CanvasPixel(S, BorderRight, BorderBottom) == BorderGreen &&
           ShowsText(S, L.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel");
  }

  // The paddle's place once it has stayed there for a few ticks.
  std::optional<int> SettledPaddle(int Expected) {
    std::optional<int> Seen;
    if (!WaitFor("the player's paddle at " + std::to_string(Expected),
                 [&](const Shot& S) { return (Seen = PlayerPaddleLeft(Layout, S)) == Expected; })) {
      return Seen;
    }
    // Still there a few ticks later: no press is still on its way.
    std::this_thread::sleep_for(300ms);
    WaitFor("the player's paddle", [&](const Shot& S) { return (Seen = PlayerPaddleLeft(Layout, S)).has_value(); });
    return Seen;
  }

  // Destroyed in reverse: the game, the window manager, the prefix and its wineserver, the screen.
  XServer X;
  ScreenLayout Layout;
  WinePrefix Prefix;
  std::unique_ptr<WindowManager> Manager;
  std::unique_ptr<GameProcess> Game;
};

// The label strip but for the lines whose text depends on how the first seconds went.
int StripDifferences(const ScreenLayout& L, const Shot& A, const Shot& B) {
  int Different = 0;
  for (int Y = 0; Y < L.Height; ++Y) {
    const bool Varies = (Y >= L.ScoreTop() && Y < L.ScoreTop() + 16) || (Y >= L.DownTop() && Y < L.DownTop() + 16);
    if (Varies) continue;
    for (int X = L.FieldWidth(); X < L.Width; ++X) Different += A.At(X, Y) != B.At(X, Y);
  }
  return Different;
}

struct ScreenSize {
  int Width;
  int Height;
};

std::string NameOf(const ScreenSize& S) { return std::to_string(S.Width) + "x" + std::to_string(S.Height); }
void PrintTo(const ScreenSize& S, std::ostream* Out) { *Out << NameOf(S); }

class WineGame : public testing::TestWithParam<ScreenSize> {};

TEST_P(WineGame, CoversTheScreenAndDrawsWhatTheLinuxBuildDraws) {
  WinePlayed P(GetParam().Width, GetParam().Height);
  const std::optional<Shot> Windows = P.Up();
  ASSERT_TRUE(Windows.has_value());

  Display* Dpy = P.X.Connection();
  const Window W = P.X.FindWindow("Zintel");
  ASSERT_NE(W, 0u) << "no window captioned Zintel shows";
  XWindowAttributes A{};
  ASSERT_NE(XGetWindowAttributes(Dpy, W, &A), 0);
  int RootX = -1;
  int RootY = -1;
  Window Child = 0;
  XTranslateCoordinates(Dpy, W, DefaultRootWindow(Dpy), 0, 0, &RootX, &RootY, &Child);
  EXPECT_EQ(RootX, 0);
  EXPECT_EQ(RootY, 0);
  EXPECT_EQ(A.width, P.Layout.Width);
  EXPECT_EQ(A.height, P.Layout.Height);
  EXPECT_FALSE(P.X.PointerShows()) << "the pointer shows over the game";

  // The Linux build on a screen of the same size: the same labels, pixel for pixel.
  XServer LinuxScreen(P.Layout.Width, P.Layout.Height);
  GameProcess Linux({"DISPLAY=" + LinuxScreen.Name()});
  const std::optional<Shot> Native = support::WaitForPicture(
      LinuxScreen, "the Linux build's first picture",
      [&](const Shot& S) { return WinePlayed::FirstPicture(P.Layout, S); }, StartDeadline,
      [&] { return Linux.Running(); });
  ASSERT_TRUE(Native.has_value()) << "the Linux build did not come up: " << Linux.ErrorOutput();
  EXPECT_EQ(StripDifferences(P.Layout, *Windows, *Native), 0) << "label strip pixels differ from the Linux build's";
}

TEST_P(WineGame, ArrowsMoveThePaddlePFreezesAndResumesEscEnds) {
  WinePlayed P(GetParam().Width, GetParam().Height);
  ASSERT_TRUE(P.Up().has_value());
  const ScreenLayout& L = P.Layout;

  // Both paddles start at x = 772 twips: the player's spans canvas pixels 48 to 53. n presses of
  // Left move it n canvas pixels.
  EXPECT_EQ(P.SettledPaddle(48), 48);
  P.X.Press(XK_Left);
  EXPECT_EQ(P.SettledPaddle(47), 47);
  for (int I = 0; I < 4; ++I) P.X.Press(XK_Left);
  EXPECT_EQ(P.SettledPaddle(43), 43);

  const auto NoticeShows = [&](const Shot& S) { return ShowsText(S, L.LabelLeft(), L.PauseTop(), "-- Paused --"); };
  P.X.Press(XK_p);
  const std::optional<Shot> Paused = P.WaitFor("the pause notice", NoticeShows);
  ASSERT_TRUE(Paused.has_value()) << "P did not show the pause notice";
  std::this_thread::sleep_for(400ms);
  P.X.Press(XK_Left);
  std::this_thread::sleep_for(400ms);
  const Shot Later = P.X.Grab();
  EXPECT_TRUE(SameField(L, *Paused, Later)) << "the field moved while paused";
  EXPECT_TRUE(NoticeShows(Later));

  P.X.Press(XK_p);
  EXPECT_TRUE(P.WaitFor("the pause notice gone", [&](const Shot& S) {
    return Blank(S, L.LabelLeft(), L.PauseTop(), 12);
  })) << "the notice stayed";
  EXPECT_TRUE(P.WaitFor("the field moving again", [&](const Shot& S) { return !SameField(L, *Paused, S); }))
      << "the field did not move again";

  P.X.Press(XK_Escape);
  EXPECT_EQ(P.Game->WaitForExit(ExitDeadline), 0) << "killed by signal " << P.Game->Signalled();
  EXPECT_EQ(P.Game->ErrorOutput(), "");
}

TEST(WineEnding, SaysHowToGoOnAndEnterPlaysAgain) {
  WinePlayed P(800, 600);
  ASSERT_TRUE(P.Up().has_value());
  const ScreenLayout& L = P.Layout;
  P.X.Press(XK_s);
  ASSERT_TRUE(P.WaitFor(
      "the ending's words",
      [&](const Shot& S) {
        return Blank(S, L.LabelLeft(), ScreenLayout::TitleTop(), 14) &&
               ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop(), "Best 0 in 0:") &&
               ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop() + 16, "Enter: play again") &&
               ShowsText(S, L.LabelLeft(), ScreenLayout::BandTop() + 32, "Esc: quit");
      },
      StartDeadline))
      << "no ending with its words";
  support::KeepShot(P.X.Grab(), "ending");
  P.X.Press(XK_Return);
  EXPECT_TRUE(P.WaitFor("a new game", [&](const Shot& S) {
    return WinePlayed::FirstPicture(L, S) && Blank(S, L.LabelLeft(), ScreenLayout::BandTop(), 17);
  })) << "Enter at the ending did not start a new game";
  P.X.Press(XK_Escape);
  EXPECT_EQ(P.Game->WaitForExit(ExitDeadline), 0) << "killed by signal " << P.Game->Signalled();
}

INSTANTIATE_TEST_SUITE_P(Screens, WineGame, testing::Values(ScreenSize{800, 600}, ScreenSize{1920, 1080}),
                         [](const testing::TestParamInfo<ScreenSize>& I) { return NameOf(I.param); });

// The desktop's resolution as Windows keeps it (Wine reads it where Windows does) against the
// game's scale: whole multiples of 96 dots per inch, halves rounded up.
TEST(WineDesktopScale, IsTheDesktopsResolutionOverNinetySixRounded) {
  const XServer X(800, 600);
  const WinePrefix Prefix(X.Name());
  ASSERT_TRUE(Prefix.Made) << Prefix.Problem;
  struct Case {
    int Dpi;
    int Scale;
  };
  for (const Case C : {Case{96, 1}, Case{120, 1}, Case{144, 2}, Case{192, 2}, Case{288, 3}}) {
    GameProcess Set(Prefix.Environment, ZINTEL_WINE,
                    {"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                     std::to_string(C.Dpi), "/f"});
    ASSERT_EQ(Set.WaitForExit(ReactDeadline), 0) << Set.ErrorOutput();
    // The wineserver reads the resolution when it starts.
    GameProcess Stop(Prefix.Environment, ZINTEL_WINESERVER, {"-w"});
    ASSERT_EQ(Stop.WaitForExit(ReactDeadline), 0);
    GameProcess Probe(Prefix.Environment, ZINTEL_WINE, {ZINTEL_DESKTOP_SCALE});
    EXPECT_EQ(Probe.WaitForExit(StartDeadline), 0) << Probe.ErrorOutput();
    std::string Said = Probe.ErrorOutput();
    Said.erase(Said.find_last_not_of("\r\n") + 1);
    EXPECT_EQ(Said, std::to_string(C.Scale)) << C.Dpi << " dots per inch";
  }
}

// A Windows desktop always has a display; under Wine there may be none, and the game must then
// say so as it does on Linux, not run on unseen.
TEST(WineGameWithoutDisplay, EndsWithStatusOneAndOneLineSayingWhy) {
  const WinePrefix Prefix("");
  ASSERT_TRUE(Prefix.Made) << Prefix.Problem;
  const std::unique_ptr<GameProcess> Game = StartWindowsGame(Prefix);
  EXPECT_EQ(Game->WaitForExit(StartDeadline), 1) << "killed by signal " << Game->Signalled();
  std::string Said = Game->ErrorOutput();
  // Windows' C library ends its lines with CR LF.
  if (Said.size() >= 2 && Said.compare(Said.size() - 2, 2, "\r\n") == 0) Said.erase(Said.size() - 2, 1);
  const std::string Start = "zintel: cannot ";
  EXPECT_EQ(Said.substr(0, Start.size()), Start) << Said;
  EXPECT_GT(Said.size(), Start.size() + 20) << "no reason given: " << Said;
  EXPECT_EQ(Said.find('\n'), Said.size() - 1) << "not one line: " << Said;
}

// zintel.exe answers its command line as the Linux build does, with no display: Wine hands it
// the pipes the test reads as its standard streams, as a script on Windows would.
TEST(WineCommandLine, IsAnsweredAsTheLinuxBuildAnswersIt) {
  const WinePrefix Prefix("");
  ASSERT_TRUE(Prefix.Made) << Prefix.Problem;
  for (const std::vector<std::string>& Arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"--version"}, {"--window", "--version"}, {"--bogus"}, {"stray"}}) {
    GameProcess Linux({}, ZINTEL_BINARY, Arguments);
    std::vector<std::string> Started{ZINTEL_WINDOWS_GAME};
    Started.insert(Started.end(), Arguments.begin(), Arguments.end());
    GameProcess Windows(Prefix.Environment, ZINTEL_WINE, Started);
    const std::optional<int> Ended = Linux.WaitForExit(StartDeadline);
    ASSERT_TRUE(Ended.has_value()) << Arguments.front();
    EXPECT_EQ(Windows.WaitForExit(StartDeadline), Ended) << Arguments.front() << ": " << Windows.ErrorOutput();
    EXPECT_EQ(Windows.Output(), Linux.Output()) << Arguments.front();
    EXPECT_EQ(Windows.ErrorOutput(), Linux.ErrorOutput()) << Arguments.front();
  }
}

}  // namespace
}  // namespace zintel::e2e
