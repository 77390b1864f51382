#pragma once
// A replay: one game as a text file. A whole game follows from the clock its random generator
// was seeded from and the presses the window object was handed before each tick, so that is what
// the file keeps, line by line as the game goes:
//
//   zintel replay 1                    the format, and its version
//   game 1.0.2                         the game that recorded it
//   seed 45296                         the seconds since midnight the game seeded itself from
//   interval 12                        the tick interval, in milliseconds
//   137 39                             a press (its key code) handed over after 137 ticks
//   played 250                         250 ticks had been played when the file was last flushed
//   check 1000 STATE sum H             the state after 1000 ticks, every 1000 ticks
//   end 2345 STATE sum H               the last line: the state the game ended in
//
// Ticks are calls of the window's timer, paused ones too. STATE is every field of GameState a
// replay must reproduce, in the form StateText writes; the balls are those in play (the others
// have not moved since the start, which the seed gives). H, in sixteen hexadecimal digits, sums
// every byte of the file before the word "sum", so a byte changed or a line dropped is found.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/GameState.h"

namespace zintel {

inline constexpr int ReplayFormatVersion = 1;
inline constexpr std::string_view ReplayFirstLine = "zintel replay ";
// A checkpoint of the state every this many ticks.
inline constexpr int64_t TicksPerCheck = 1000;
// No line the game writes is longer (a state with 250 balls is about 7,000 bytes).
inline constexpr size_t LongestReplayLine = 16384;
// The clock the seed is read from gives 0 to 86399, and 86400 in a leap second.
inline constexpr int LatestSeed = 86400;

// FNV-1a over bytes, carried on from Sum.
inline constexpr uint64_t SumOfNothing = 0xcbf29ce484222325ULL;
uint64_t SumOf(std::string_view Bytes, uint64_t Sum = SumOfNothing);
std::string SumText(uint64_t Sum);

// The state's fields as a checkpoint writes them, without a newline.
std::string StateText(const GameState& S);
// The state's fields back from StateText's form, or nothing if Text is not exactly that form.
std::optional<GameState> ReadStateText(std::string_view Text);
// Whether B holds every field A has that a replay must reproduce, with the same values.
bool SameState(const GameState& A, const GameState& B);

// A whole number written as the game writes it (no sign but a leading '-', no leading zeros),
// within [Least, Most]; nothing otherwise.
std::optional<int64_t> ReadWhole(std::string_view Word, int64_t Least, int64_t Most);

}  // namespace zintel
