#pragma once
// Why the game could not start: the window system, the font or the window failed to come up.
// The message names what failed; the game prints it on one line and ends with status 1.

#include <stdexcept>

namespace zintel {

class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zintel
