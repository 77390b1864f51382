#include "app/replay/ReplayReader.h"

#include <algorithm>
#include <optional>

#include "app/replay/ReplayFormat.h"

namespace zintel {

namespace {

bool Printable(std::string_view Word) {
  for (const char C : Word) {
    if (C <= ' ' || C > '~') return false;
  }
  return !Word.empty();
}

}  // namespace

ReplayReader::Got ReplayReader::ReadLine() {
  Text.clear();
  SumBefore = SumAfter;
  bool Ended = false;
  for (;;) {
    const int C = From.sbumpc();
    if (C == std::char_traits<char>::eof()) break;
    const char Byte = static_cast<char>(C);
    if (Byte == '\n') {
      Ended = true;
      break;
    }
    // Longer than any line the game writes, even with a copy's blanks after it: not the game's,
    // whatever follows.
    if (Text.size() >= LongestRawLine) {
      ++Number;
      return Got::TooLong;
    }
    Text += Byte;
  }
  // A copy of the file may have changed what the game wrote at the edges of its lines and of the
  // file: a byte-order mark before the first line, a carriage return or blanks before a newline.
  // The lines are read as the game wrote them, sums and all; anything else in them stays.
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (Number == 0 && std::string_view(Text).substr(0, ByteOrderMark.size()) == ByteOrderMark) {
    Text.erase(0, ByteOrderMark.size());
  }
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r')) Text.pop_back();
  if (!Ended && Text.empty()) return Got::None;
  ++Number;
  if (Text.size() > LongestReplayLine) return Got::TooLong;
  SumAfter = SumOf("\n", SumOf(Text, SumBefore));
  return Ended ? Got::Line : Got::Cut;
}

bool ReplayReader::Stop(ReplayFault Fault) {
  Found = Fault;
  return false;
}

std::optional<std::string_view> ReplayReader::HeaderLine(std::string_view Word) {
  const Got Read = ReadLine();
  if (Read == Got::Cut || Read == Got::None) {
    Stop(ReplayFault::CutShort);
    return std::nullopt;
  }
  const std::string_view Line = Text;
  if (Read == Got::TooLong || Line.size() <= Word.size() || Line.substr(0, Word.size()) != Word ||
      Line[Word.size()] != ' ') {
    Stop(ReplayFault::Damaged);
    return std::nullopt;
  }
  return Line.substr(Word.size() + 1);
}

bool ReplayReader::HeaderNumber(std::string_view Word, int64_t Least, int64_t Most, int& Value) {
  const std::optional<std::string_view> Rest = HeaderLine(Word);
  if (!Rest) return false;
  const std::optional<int64_t> Read = ReadWhole(*Rest, Least, Most);
  if (!Read) return Stop(ReplayFault::Damaged);
  Value = static_cast<int>(*Read);
  return true;
}

bool ReplayReader::ReadHeader() {
  const Got First = ReadLine();
  const std::string_view Line = Text;
  // Judged on what there is of the first line, cut or not: a file that is not a replay is not
  // one however it ends.
  const size_t Shared = std::min(Line.size(), ReplayFirstLine.size());
  if (First == Got::None || Line.substr(0, Shared) != ReplayFirstLine.substr(0, Shared)) {
    return Stop(ReplayFault::NotReplay);
  }
  if (First == Got::Cut) return Stop(ReplayFault::CutShort);
  if (First == Got::TooLong) return Stop(ReplayFault::NotReplay);
  const std::optional<int64_t> Version = ReadWhole(Line.substr(Shared), 0, INT32_MAX);
  if (!Version || *Version < ReplayFormatVersion) return Stop(ReplayFault::NotReplay);
  if (*Version > ReplayFormatVersion) {
    Format = *Version;
    return Stop(ReplayFault::NewerFormat);
  }
  const std::optional<std::string_view> Game = HeaderLine("game");
  if (!Game) return false;
  if (!Printable(*Game) || Game->size() > 32) return Stop(ReplayFault::Damaged);
  Head.Game = *Game;
  if (!HeaderNumber("seed", 0, LatestSeed, Head.Seed) || !HeaderNumber("interval", 10, 16, Head.Interval)) {
    return false;
  }
  // The game picks one of three intervals.
  if (Head.Interval != 10 && Head.Interval != 12 && Head.Interval != 16) return Stop(ReplayFault::Damaged);
  return true;
}

bool ReplayReader::ReadSummed(ReplayLine& Line, size_t WordLength) {
  const std::string_view All = Text;
  constexpr std::string_view SumWord = " sum ";
  const size_t At = All.rfind(SumWord);
  if (At == std::string_view::npos || All.size() != At + SumWord.size() + 16) return Stop(ReplayFault::Damaged);
  if (All.substr(At + SumWord.size()) != SumText(SumOf(All.substr(0, At + 1), SumBefore))) {
    return Stop(ReplayFault::Damaged);
  }
  const std::string_view Body = All.substr(WordLength + 1, At - WordLength - 1);
  const size_t Space = Body.find(' ');
  if (Space == std::string_view::npos) return Stop(ReplayFault::Damaged);
  const std::optional<int64_t> Tick = ReadWhole(Body.substr(0, Space), 0, INT64_MAX - TicksPerCheck);
  const std::optional<GameState> State = ReadStateText(Body.substr(Space + 1));
  if (!Tick || !State) return Stop(ReplayFault::Damaged);
  Line.Tick = *Tick;
  Line.State = *State;
  return true;
}

bool ReplayReader::Next(ReplayLine& Line) {
  if (Found != ReplayFault::None) return false;
  const Got Read = ReadLine();
  if (Read == Got::None) return Finished ? false : Stop(ReplayFault::CutShort);
  // The end is the last line: anything after it is not the game's.
  if (Finished || Read == Got::TooLong) return Stop(ReplayFault::Damaged);
  const std::string_view All = Text;
  const auto Starts = [&](std::string_view Word) {
    return All.size() > Word.size() && All.substr(0, Word.size()) == Word && All[Word.size()] == ' ';
  };
  // The last line may have lost its newline in a copy: only the end stands without one, whole
  // by its sum. Any other line without it is where the file was cut.
  if (Read == Got::Cut && !Starts("end")) return Stop(ReplayFault::CutShort);
  if (Starts("check")) {
    Line.What = ReplayLine::Kind::Check;
    if (!ReadSummed(Line, 5)) return false;
  } else if (Starts("end")) {
    Line.What = ReplayLine::Kind::End;
    if (!ReadSummed(Line, 3)) return Read == Got::Cut ? Stop(ReplayFault::CutShort) : false;
  } else if (Starts("played")) {
    Line.What = ReplayLine::Kind::Played;
    const std::optional<int64_t> Tick = ReadWhole(All.substr(7), 0, INT64_MAX - TicksPerCheck);
    if (!Tick) return Stop(ReplayFault::Damaged);
    Line.Tick = *Tick;
  } else {
    Line.What = ReplayLine::Kind::Press;
    const size_t Space = All.find(' ');
    if (Space == std::string_view::npos) return Stop(ReplayFault::Damaged);
    const std::optional<int64_t> Tick = ReadWhole(All.substr(0, Space), 0, INT64_MAX - TicksPerCheck);
    const std::optional<int64_t> Key = ReadWhole(All.substr(Space + 1), INT16_MIN, INT16_MAX);
    if (!Tick || !Key) return Stop(ReplayFault::Damaged);
    Line.Tick = *Tick;
    Line.Key = static_cast<int16_t>(*Key);
  }
  // In the order the game wrote them, with a checkpoint every TicksPerCheck ticks: so no line
  // can send the game further than that past the one before, and a check never plays longer
  // than the file is.
  if (Line.Tick < Latest) return Stop(ReplayFault::Damaged);
  if (Line.What == ReplayLine::Kind::Check) {
    if (Line.Tick != LastCheck + TicksPerCheck) return Stop(ReplayFault::Damaged);
    LastCheck = Line.Tick;
  } else if (Line.Tick >= LastCheck + TicksPerCheck) {
    return Stop(ReplayFault::Damaged);
  }
  Latest = Line.Tick;
  if (Line.What == ReplayLine::Kind::End) Finished = true;
  return true;
}

}  // namespace zintel
