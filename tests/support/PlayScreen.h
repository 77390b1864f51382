#pragma once
// The screen a test plays the real game on, on each desktop a Linux player may have: an X server
// alone; weston or kwin nested in one (the game then sees no X server, and the test reads the X
// server's pixels and sends its keys there); mutter nested in one too, natively or through its
// Xwayland; sway on its own, natively or through its Xwayland (the test reads its screen and types
// through sway's own tools). One test runs on all of them.

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/Kwin.h"
#include "tests/support/Mutter.h"
#include "tests/support/Shot.h"
#include "tests/support/Sway.h"
#include "tests/support/Weston.h"
#include "tests/support/XServer.h"

namespace zintel::support {

enum class Desktop { X11, Weston, Kwin, Mutter, XwaylandOnMutter, Sway, XwaylandOnSway };

const char* NameOf(Desktop D);

// A desktop that cannot start on this machine, with the reason on one line: a test skips rather
// than fails, as the game was never started.
class DesktopUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline void PrintTo(Desktop D, std::ostream* Out) { *Out << NameOf(D); }

class PlayScreen {
 public:
  // A Width x Height screen at the desktop's Scale: on an X server alone told by Xft.dpi, as
  // desktops tell their programs; on a compositor by the output's scale. Sway takes a scale
  // between whole numbers too; the others, whole numbers only. Throws DesktopUnavailable if the
  // desktop will not start.
  PlayScreen(Desktop Kind, int Width, int Height, double Scale = 1);

  Desktop Kind() const { return Which; }
  int Width() const { return W; }
  int Height() const { return H; }
  // Whether the game draws on X11 (an X server alone, or an Xwayland).
  bool GameOnX11() const {
    return Which == Desktop::X11 || Which == Desktop::XwaylandOnMutter || Which == Desktop::XwaylandOnSway;
  }
  // The X server the game itself draws on, where the test may read its windows; nullptr when
  // the game is not on one the test reaches.
  const XServer* GamesXServer() const { return Which == Desktop::X11 ? Nested.get() : nullptr; }
  // The X server under the compositor or the game, where the test can lay a window over the
  // screen; nullptr on sway, which has none.
  const XServer* UnderlyingXServer() const { return Nested.get(); }

  // What the game is started with to find this screen and nothing else; it runs as the test's
  // own user on every desktop.
  std::vector<std::string> GameEnvironment() const;

  // What the screen shows, in screen pixels.
  Shot Grab() const;
  bool AnythingShown(int Left, int Top, int Width, int Height) const;
  // Presses and releases a key (by its X keysym) Times times, Shift held around it if asked.
  void Press(unsigned long KeySym, int Times = 1, bool WithShift = false) const;
  // Holds a key down for a while, as long enough to repeat.
  void Hold(unsigned long KeySym, std::chrono::milliseconds For) const;
  // Whether the desktop has a pointer, and moves it there.
  bool HasPointer() const { return Which != Desktop::Sway && Which != Desktop::XwaylandOnSway; }
  // Whether the compositor draws the pointer into the picture (weston), or only an X server's
  // cursor shows it (an X server alone, kwin nested in one).
  bool PointerInPicture() const { return Which == Desktop::Weston; }
  void MovePointer(int X, int Y) const;
  // Whether the compositor, nested, shows its own cursor on its X window whatever pointer the game
  // asks for: kwin 6 does (its picture shows none, nor any other pointer); kwin 5 shows the game's.
  bool KeepsItsOwnCursor() const;
  // Whether the compositor may draw its own arrow at this pixel before the game's window has
  // told it what pointer to show: mutter does where its pointer stands, which starts in the
  // bottom right corner (Mutter.h).
  bool ParkedPointerAt(int X, int Y) const {
    const bool OnMutter = Which == Desktop::Mutter || Which == Desktop::XwaylandOnMutter;
    return OnMutter && X >= W - Mutter::ParkedArrow && Y >= H - Mutter::ParkedArrow;
  }

  // Takes the game's display away with this signal: the compositor, or the X server alone.
  void TakeAway(int Signal);
  // What the compositor said, if there is one.
  std::string CompositorLog() const;

 private:
  void Start(double Scale);

  Desktop Which;
  int W;
  int H;
  std::unique_ptr<XServer> Nested;
  std::unique_ptr<NestedCompositor> NestedRig;  // weston, kwin or mutter
  std::unique_ptr<Sway> SwayRig;
};

}  // namespace zintel::support
