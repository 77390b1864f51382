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

 private:
  pid_t Bus = -1;
  std::string XDisplay;  // its Xwayland's ":N", if asked for
  std::string Cookie;    // the file of the cookie that lets a client into it
};

}  // namespace zintel::support
