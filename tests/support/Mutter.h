#pragma once
// A private mutter, GNOME's compositor, for one test, nested in the test's own X server as weston
// and kwin are: its output shows in a window there, it takes its keyboard and pointer from that X
// server, and draws in software. It needs a session bus, and has one of its own. It draws no
// frames for Wayland windows: a client brings its own. Through its own Xwayland it serves X
// programs too, and frames their windows itself.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/NestedCompositor.h"
#include "tests/support/XServer.h"

namespace zintel::support {

class Mutter : public NestedCompositor {
 public:
  // Covers Screen's whole screen with an output of this scale; with Xwayland, clients are told
  // its X display instead of its Wayland socket.
  Mutter(const XServer& Screen, int Scale, bool Xwayland);
  ~Mutter() override;

  std::vector<std::string> ClientEnvironment() const override;

  // Mutter draws its own arrow into its picture where its pointer stands, until a window under
  // it sets its own: its pointer is parked in the bottom right corner, where all of the arrow but
  // the pixels of its tip, within this many of the corner each way, fall off the screen.
  static constexpr int ParkedArrow = 8;

 private:
  pid_t Bus = -1;
  std::string XDisplay;  // its Xwayland's ":N", if asked for
  std::string Cookie;    // the file of the cookie that lets a client into it
};

}  // namespace zintel::support
