#include "board/PostedGame.h"

#include <cinttypes>
#include <cstdio>
#include <streambuf>

#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayReader.h"

namespace zintel::board {

namespace {

// The posted bytes read in place: a replay can be megabytes, and the check only reads.
class BytesRead final : public std::streambuf {
 public:
  explicit BytesRead(std::string_view Bytes) {
    // The get area is never written through: the cast only fits streambuf's signature.
    char* Start = const_cast<char*>(Bytes.data());
    setg(Start, Start, Start + Bytes.size());
  }
};

std::string OneLine(std::string Said) {
  while (!Said.empty() && Said.back() == '\n') Said.pop_back();
  return Said;
}

}  // namespace

CheckedGame CheckPostedGame(std::string_view Bytes, const PictureSet& Pictures) {
  CheckedGame Checked;
  BytesRead Played(Bytes);
  const ReplayVerdict Verdict = CheckReplay("replay", Played, Pictures);
  if (Verdict.Status != 0) {
    Checked.Reason = OneLine(Verdict.Error);
    return Checked;
  }
  PlayedGame& Game = Checked.Game;
  if (std::sscanf(Verdict.Output.c_str(), "ticks %" SCNd64 " score %" SCNd64 " best %" SCNd64 " blips %" SCNd64,
                  &Game.Ticks, &Game.Score, &Game.Best, &Game.Blips) != 4) {
    Checked.Reason = "zintel: the check said what the board cannot read: " + OneLine(Verdict.Output);
    return Checked;
  }
  // The header was read whole by the check: read again, it gives the tick's length.
  BytesRead Opening(Bytes);
  ReplayReader Reader(Opening);
  Reader.ReadHeader();
  Game.Interval = Reader.Header().Interval;
  Checked.Whole = true;
  return Checked;
}

}  // namespace zintel::board
