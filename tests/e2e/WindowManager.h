#pragma once
// A small window manager on a test's X server, as a player's desktop has one: it takes the
// game's window into a frame of its own, and makes hiding and closing windows under Wine as
// quick as on a desktop.

#include <memory>
#include <string>

#include "tests/e2e/GameProcess.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {

class WindowManager {
 public:
  // Starts it on X and waits until it manages the screen.
  explicit WindowManager(const support::XServer& X);

  // Whether it came up and manages the screen; Problem says what went wrong if not.
  bool Up() const { return Managing; }
  const std::string& Problem() const { return Why; }

 private:
  std::unique_ptr<GameProcess> Manager;
  bool Managing = false;
  std::string Why;
};

}  // namespace zintel::e2e
