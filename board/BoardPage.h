#pragma once
// The two boards as one plain page: no script, every name escaped, each game with a "Watch"
// link that opens the game's page playing its replay.

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardEntry.h"

namespace zintel::board {

// ReplayBase goes before "/games/ID.replay" in the links: empty where the game's page is on
// the board's own address.
std::string BoardPage(const std::vector<BoardEntry>& Twenty, const std::vector<BoardEntry>& Best,
                      std::string_view PageUrl, std::string_view ReplayBase);

// A game's length as the clock on the wall saw it, m:ss.
std::string PlayTime(const PlayedGame& Game);

}  // namespace zintel::board
