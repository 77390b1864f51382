#pragma once
// A private kwin for one test, nested in the test's own X server as weston is: it shows its
// output in a window there, takes its keyboard and pointer from that X server, and draws in
// software. It runs with no session bus (it says so and carries on) and keeps its settings in
// its own runtime folder. Where the machine will not grant the file capability Debian's binary
// carries (a container, say), it runs a copy of the binary without it.

#include "tests/support/NestedCompositor.h"
#include "tests/support/XServer.h"

namespace zintel::support {

class Kwin : public NestedCompositor {
 public:
  // Covers Screen's whole screen with an output of this scale.
  explicit Kwin(const XServer& Screen, int Scale = 1);
  // Its major version: 5 on Debian 12, 6 on Debian 13.
  int Major() const { return Version; }

 private:
  int Version = 0;
};

}  // namespace zintel::support
