#pragma once
// The name a game is posted under: what a board shows beside it, so kept to what needs no
// care to show anywhere.

#include <optional>
#include <string>
#include <string_view>

namespace zintel::board {

constexpr size_t LongestName = 24;

// The name trimmed of spaces at either end, or none where it is empty, longer than LongestName
// or holds anything but letters, digits, space, '-', '_' and '.'.
std::optional<std::string> PlayerName(std::string_view Asked);

}  // namespace zintel::board
