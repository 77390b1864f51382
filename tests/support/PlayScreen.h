#pragma once
// The screen a test plays the real game on, on either window system a Linux desktop offers: an
// X server alone, or a Wayland compositor nested in one (the game then sees no X server). Either
// way the test reads the X server's pixels and sends its keys there, so one test runs on both.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/Weston.h"
#include "tests/support/XServer.h"

namespace zintel::support {

enum class WindowSystem { X11, Wayland };

const char* NameOf(WindowSystem System);
inline void PrintTo(WindowSystem System, std::ostream* Out) { *Out << NameOf(System); }

class PlayScreen {
 public:
  // A Width x Height screen at the desktop's Scale: on X11 told by Xft.dpi, as desktops tell
  // their programs; on Wayland by the output's scale.
  PlayScreen(WindowSystem System, int Width, int Height, int Scale = 1);

  WindowSystem System() const { return Kind; }
  bool IsX11() const { return Kind == WindowSystem::X11; }
  // What the game is started with to find this screen and nothing else.
  std::vector<std::string> GameEnvironment() const;
  // Takes the game's display away with this signal: the compositor on Wayland, the X server on X11.
  void TakeAway(int Signal);
  // What the compositor said, if there is one.
  std::string CompositorLog() const;

  XServer X;

 private:
  WindowSystem Kind;
  std::unique_ptr<Weston> Compositor;
};

}  // namespace zintel::support
