#pragma once
// A private Wayland compositor for one test: weston nested in the test's own X server, the only
// way here to give it a keyboard (its headless backend has none, and SDL will not start on a
// compositor without one). It draws in software and shows one client full-screen with the focus,
// so keys sent to the X server reach the game and the X server's screen shows what weston shows.

#include "tests/support/NestedCompositor.h"
#include "tests/support/XServer.h"

namespace zintel::support {

class Weston : public NestedCompositor {
 public:
  // Covers Screen's whole screen with an output of this scale: Scale screen pixels to each of
  // the compositor's logical pixels.
  explicit Weston(const XServer& Screen, int Scale = 1);
};

}  // namespace zintel::support
