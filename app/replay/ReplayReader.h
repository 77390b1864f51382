#pragma once
// Reads a replay (ReplayFormat.h) line by line, as untrusted input: whatever the bytes, it reads
// no further than the line it holds, no line longer than the game writes, and says which fault
// stopped it. It plays nothing: ReplayCheck and the replay on screen hand the presses it reads to
// the game.

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/replay/ReplayFormat.h"
#include "game/GameState.h"

namespace zintel {

struct ReplayHeader {
  std::string Game;  // the version of the game that recorded it
  int Seed = 0;      // the seconds since midnight the game seeded itself from
  int Interval = 0;  // milliseconds
};

struct ReplayLine {
  enum class Kind { Press, Played, Check, End };
  Kind What = Kind::Press;
  int64_t Tick = 0;  // ticks played before it
  int16_t Key = 0;   // a press's key code
  GameState State;   // a checkpoint's or the end's
};

enum class ReplayFault {
  None,
  NotReplay,    // its first line is not a replay's
  NewerFormat,  // a replay, of a format newer than this game reads
  Damaged,      // a line that is not what the game writes there, or a sum that does not agree
  CutShort,     // whole as far as it goes, but the game's last line is not there
};

class ReplayReader {
 public:
  // The most bytes a line may take in the file, blanks a copy added after it included.
  static constexpr size_t LongestRawLine = 2 * LongestReplayLine;

  explicit ReplayReader(std::streambuf& From) : From(From) {}

  // Reads the lines that open the file. False, with the fault, if they are not all there.
  bool ReadHeader();
  const ReplayHeader& Header() const { return Head; }
  // The next line in the file's order. False after the last line of a whole file (Fault None),
  // or at a fault.
  bool Next(ReplayLine& Line);

  ReplayFault Fault() const { return Found; }
  // The line the fault was found at, counting from 1.
  int64_t FaultLine() const { return Number; }
  // For NewerFormat: the format's version the file says.
  int64_t FormatSeen() const { return Format; }
  // The last tick a whole line named: how far the file goes.
  int64_t LastTick() const { return Latest; }

 private:
  enum class Got { Line, TooLong, Cut, None };
  Got ReadLine();
  bool Stop(ReplayFault Fault);
  // What follows WORD on the header's next line.
  std::optional<std::string_view> HeaderLine(std::string_view Word);
  bool HeaderNumber(std::string_view Word, int64_t Least, int64_t Most, int& Value);
  // Checks the sum that ends a checkpoint or the end, and reads its tick and state.
  bool ReadSummed(ReplayLine& Line, size_t WordLength);

  std::streambuf& From;
  ReplayHeader Head;
  std::string Text;            // the line read last, without its newline
  uint64_t SumBefore = SumOfNothing;  // of every byte before it
  uint64_t SumAfter = SumOfNothing;   // of every byte up to its end
  int64_t Number = 0;
  int64_t Format = 0;
  int64_t Latest = 0;
  int64_t LastCheck = 0;
  bool Finished = false;
  ReplayFault Found = ReplayFault::None;
};

}  // namespace zintel
