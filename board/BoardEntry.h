#pragma once
// What the board keeps of a game, and what it says of one: the numbers its own check of the
// replay found, never numbers a player sent.

#include <cstdint>
#include <optional>
#include <string>

namespace zintel::board {

// The state the game ended in, as the check played it.
struct PlayedGame {
  int64_t Ticks = 0;
  int64_t Score = 0;
  int64_t Best = 0;
  int64_t Blips = 0;
  int64_t Interval = 0;  // milliseconds a tick took where it was played, for its time on the page
  // Whether it reached twenty blips: only those race on the fewest-ticks board.
  bool Twenty() const { return Blips >= 20; }
};

struct BoardEntry {
  int64_t Id = 0;
  std::string Name;
  PlayedGame Game;
  int64_t Posted = 0;  // seconds since 1970, UTC
  // Its place on each board, counting from 1; none on the twenty board for a game short of twenty.
  std::optional<int64_t> TwentyRank;
  int64_t BestRank = 0;
};

// The two orders the board ranks by.
enum class BoardOrder {
  Twenty,  // reached twenty blips, fewest ticks first
  Best,    // best score, then fewer ticks
};

}  // namespace zintel::board
