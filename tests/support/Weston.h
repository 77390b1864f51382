#pragma once
// A private Wayland compositor for one test: weston nested in the test's own X server, the only
// way here to give it a keyboard (its headless backend has none, and SDL will not start on a
// compositor without one). It draws in software and shows one client full-screen with the focus,
// so keys sent to the X server reach the game and the X server's screen shows what weston shows.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/XServer.h"

namespace zintel::support {

class Weston {
 public:
  // Covers Screen's whole screen with an output of this scale: Scale screen pixels to each of
  // the compositor's logical pixels.
  explicit Weston(const XServer& Screen, int Scale = 1);
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;
  ~Weston();

  // What a client needs to find this compositor, with no X server named: "NAME=value" entries.
  std::vector<std::string> ClientEnvironment() const;
  // Takes the compositor away with this signal.
  void Kill(int Signal);
  // What weston said, for a test that fails to show.
  std::string Log() const;

 private:
  std::string RuntimeDir;
  pid_t Server = -1;
};

}  // namespace zintel::support
