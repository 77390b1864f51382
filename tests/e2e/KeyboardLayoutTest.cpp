// P on every keyboard layout, set before the game starts or switched to while it plays: on a
// layout of Latin letters the key that types P, on one of another script (Russian, Greek) the
// key where P is on a US keyboard.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenLayout.h"
#include "tests/e2e/TextMask.h"
#include "tests/support/PlayScreen.h"
#include "tests/support/Spawn.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using namespace std::chrono_literals;

struct Layout {
  const char* Name;
  const char* Variant;  // of the layout, or ""
  unsigned PKey;        // the X key code of the key P is: where the layout types p, or P's place
  const char* Shown() const { return *Variant != 0 ? Variant : Name; }
};

// X key codes are places: 33 is where a US keyboard has P; Dvorak types p where US has R (27).
// Dvorak is a variant of the US layout: the layout of its own name that older keyboard data
// kept beside it is gone from xkeyboard-config 2.42 (Debian 13).
constexpr Layout Layouts[] = {{"us", "", 33},        {"fr", "", 33}, {"de", "", 33},
                              {"us", "dvorak", 27}, {"ru", "", 33}, {"gr", "", 33}};

enum class When { BeforeTheStart, WhilePlaying };

class KeyboardLayout : public testing::TestWithParam<std::tuple<Layout, When>> {};

void SetLayout(const support::XServer& X, const Layout& L) {
  support::Output({"setxkbmap", "-display", X.Name(), "-layout", L.Name, "-variant", L.Variant}, {}, std::nullopt, 30s);
}

TEST_P(KeyboardLayout, PPausesTheGame) {
  const auto [L, Set] = GetParam();
  constexpr int Width = 640;
  constexpr int Height = 480;
  support::PlayScreen Screen(support::Desktop::X11, Width, Height);
  const support::XServer& X = *Screen.GamesXServer();
  if (Set == When::BeforeTheStart) SetLayout(X, L);
  GameProcess Game(Screen.GameEnvironment());
  const ScreenLayout Where{Width, Height};
  ASSERT_TRUE(support::WaitForPicture(
      X, "the title",
      [&](const Shot& S) { return ShowsText(S, Where.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel"); },
      support::StartDeadline, [&] { return Game.Running(); }))
      << Game.ErrorOutput();
  if (Set == When::WhilePlaying) SetLayout(X, L);

  Display* Dpy = X.Connection();
  XTestFakeKeyEvent(Dpy, L.PKey, True, CurrentTime);
  XTestFakeKeyEvent(Dpy, L.PKey, False, CurrentTime);
  XSync(Dpy, False);
  EXPECT_TRUE(support::WaitForPicture(
      X, "the pause notice",
      [&](const Shot& S) { return ShowsText(S, Where.LabelLeft(), ScreenLayout::PauseTop(), "-- Paused --"); },
      support::ReactDeadline, [&] { return Game.Running(); }))
      << "P on " << L.Shown() << " did not pause the game";
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout,
                         testing::Combine(testing::ValuesIn(Layouts),
                                          testing::Values(When::BeforeTheStart, When::WhilePlaying)),
                         [](const testing::TestParamInfo<std::tuple<Layout, When>>& I) {
                           return std::string(std::get<0>(I.param).Shown()) + (std::get<1>(I.param) == When::BeforeTheStart
                                                                                ? "_SetBeforeTheStart"
                                                                                : "_SwitchedWhilePlaying");
                         });

}  // namespace
}  // namespace zintel::e2e
