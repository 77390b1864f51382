#pragma once
// A posted file played through in-process with the game's own rules, as `zintel --check` plays it.

#include <string>
#include <string_view>

#include "board/BoardEntry.h"
#include "display/PictureSet.h"

namespace zintel::board {

struct CheckedGame {
  bool Whole = false;  // a whole replay whose every checkpoint agrees
  // For a file that is not: the one line, without its newline, that `zintel --check` prints
  // for the same bytes saved as a file named "replay".
  std::string Reason;
  PlayedGame Game;
};

CheckedGame CheckPostedGame(std::string_view Bytes, const PictureSet& Pictures);

}  // namespace zintel::board
