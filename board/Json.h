#pragma once
// The little JSON the board writes: strings quoted and escaped, so any text goes in whole.

#include <string>
#include <string_view>

#include "board/BoardEntry.h"

namespace zintel::board {

std::string JsonString(std::string_view Text);
std::string JsonEntry(const BoardEntry& Entry);
// {"error": Reason}
std::string JsonError(std::string_view Reason);

}  // namespace zintel::board
