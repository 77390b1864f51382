#include "app/replay/ReplayFormat.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zintel {

namespace {

// The balls a state holds: those in play, which the table has room for.
int BallsOf(const GameState& S) { return std::min<int>(S.BlipCount, BallTable::Size); }

std::vector<std::string_view> WordsOf(std::string_view Text) {
  std::vector<std::string_view> Words;
  size_t At = 0;
  while (At <= Text.size()) {
    const size_t Space = std::min(Text.find(' ', At), Text.size());
    Words.push_back(Text.substr(At, Space - At));
    At = Space + 1;
  }
  return Words;
}

}  // namespace

uint64_t SumOf(std::string_view Bytes, uint64_t Sum) {
  for (const char C : Bytes) {
    Sum ^= static_cast<unsigned char>(C);
    Sum *= 0x100000001b3ULL;
  }
  return Sum;
}

std::string SumText(uint64_t Sum) {
  std::string Text(16, '0');
  for (int I = 15; I >= 0; --I) {
    Text[static_cast<size_t>(I)] = "0123456789abcdef"[Sum & 15U];
    Sum >>= 4U;
  }
  return Text;
}

std::optional<int64_t> ReadWhole(std::string_view Word, int64_t Least, int64_t Most) {
  int64_t Value = 0;
  const char* End = Word.data() + Word.size();
  const auto [Ptr, Error] = std::from_chars(Word.data(), End, Value);
  if (Error != std::errc() || Ptr != End || Value < Least || Value > Most) return std::nullopt;
  // Written one way only, so that a changed byte never reads as the same number.
  if (std::to_string(Value) != Word) return std::nullopt;
  return Value;
}

std::string StateText(const GameState& S) {
  std::string Text = "player " + std::to_string(S.PlayerX) + " computer " + std::to_string(S.ComputerX) +
                     " running " + std::to_string(S.Running) + " gravity " + std::to_string(S.Gravity) +
                     " blips " + std::to_string(S.BlipCount) + " bounds " + std::to_string(S.MinX) + " " +
                     std::to_string(S.MinY) + " " + std::to_string(S.MaxX) + " " + std::to_string(S.MaxY) +
                     " score " + std::to_string(S.Score) + " best " + std::to_string(S.BestScore) + " balls";
  for (int I = 0; I < BallsOf(S); ++I) {
    for (const BallTable* Table : {&S.BallX, &S.BallY, &S.BallDX, &S.BallDY}) {
      Text += ' ';
      Text += std::to_string(Table->Entry[static_cast<size_t>(I)]);
    }
  }
  return Text;
}

std::optional<GameState> ReadStateText(std::string_view Text) {
  const std::vector<std::string_view> Words = WordsOf(Text);
  size_t At = 0;
  bool Ok = true;
  const auto Name = [&](std::string_view Expected) {
    Ok = Ok && At < Words.size() && Words[At] == Expected;
    ++At;
  };
  const auto Number = [&](int64_t Least, int64_t Most) -> int64_t {
    std::optional<int64_t> Value;
    if (Ok && At < Words.size()) Value = ReadWhole(Words[At], Least, Most);
    ++At;
    Ok = Ok && Value.has_value();
    return Value.value_or(0);
  };
  constexpr int64_t Least16 = INT16_MIN;
  constexpr int64_t Most16 = INT16_MAX;
  GameState S;
  Name("player");
  S.PlayerX = static_cast<int16_t>(Number(Least16, Most16));
  Name("computer");
  S.ComputerX = static_cast<int16_t>(Number(Least16, Most16));
  Name("running");
  S.Running = static_cast<Boolean>(Number(Least16, Most16));
  Name("gravity");
  S.Gravity = static_cast<Boolean>(Number(Least16, Most16));
  Name("blips");
  S.BlipCount = static_cast<uint8_t>(Number(0, UINT8_MAX));
  Name("bounds");
  S.MinX = static_cast<int16_t>(Number(Least16, Most16));
  S.MinY = static_cast<int16_t>(Number(Least16, Most16));
  S.MaxX = static_cast<int16_t>(Number(Least16, Most16));
  S.MaxY = static_cast<int16_t>(Number(Least16, Most16));
  Name("score");
  S.Score = static_cast<int32_t>(Number(INT32_MIN, INT32_MAX));
  Name("best");
  S.BestScore = static_cast<int32_t>(Number(INT32_MIN, INT32_MAX));
  Name("balls");
  if (!Ok || Words.size() != At + 4 * static_cast<size_t>(BallsOf(S))) return std::nullopt;
  for (int I = 0; I < BallsOf(S); ++I) {
    for (BallTable* Table : {&S.BallX, &S.BallY, &S.BallDX, &S.BallDY}) {
      Table->Entry[static_cast<size_t>(I)] = static_cast<int16_t>(Number(Least16, Most16));
    }
  }
  if (!Ok) return std::nullopt;
  return S;
}

bool SameState(const GameState& A, const GameState& B) {
  if (A.PlayerX != B.PlayerX || A.ComputerX != B.ComputerX || A.Running != B.Running || A.Gravity != B.Gravity ||
      A.BlipCount != B.BlipCount || A.MinX != B.MinX || A.MinY != B.MinY || A.MaxX != B.MaxX || A.MaxY != B.MaxY ||
      A.Score != B.Score || A.BestScore != B.BestScore) {
    return false;
  }
  for (int I = 0; I < BallsOf(A); ++I) {
    const auto J = static_cast<size_t>(I);
    if (A.BallX.Entry[J] != B.BallX.Entry[J] || A.BallY.Entry[J] != B.BallY.Entry[J] ||
        A.BallDX.Entry[J] != B.BallDX.Entry[J] || A.BallDY.Entry[J] != B.BallDY.Entry[J]) {
      return false;
    }
  }
  return true;
}

}  // namespace zintel
