#include "board/PlayerName.h"

namespace zintel::board {

namespace {

bool Allowed(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == ' ' || C == '-' ||
         C == '_' || C == '.';
}

}  // namespace

std::optional<std::string> PlayerName(std::string_view Asked) {
  while (!Asked.empty() && Asked.front() == ' ') Asked.remove_prefix(1);
  while (!Asked.empty() && Asked.back() == ' ') Asked.remove_suffix(1);
  if (Asked.empty() || Asked.size() > LongestName) return std::nullopt;
  for (const char C : Asked) {
    if (!Allowed(C)) return std::nullopt;
  }
  return std::string(Asked);
}

}  // namespace zintel::board
