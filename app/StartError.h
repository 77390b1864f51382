#pragma once
// Why the game could not start: the window system, the font or the window failed to come up.
// The message names what failed; the game prints it on one line and ends with status 1.

#include <exception>
#include <stdexcept>
#include <string>

namespace zintel {

class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one line a start that failed with E says, whichever system it failed on.
std::string StartFailureLine(const std::exception& E);

}  // namespace zintel
