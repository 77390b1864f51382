#include "board/Json.h"

#include <cstdio>

namespace zintel::board {

std::string JsonString(std::string_view Text) {
  std::string Quoted = "\"";
  for (const char C : Text) {
    if (C == '"' || C == '\\') {
      Quoted += '\\';
      Quoted += C;
    } else if (static_cast<unsigned char>(C) < 0x20) {
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\u%04x", static_cast<unsigned>(C));
      Quoted += Escape;
    } else {
      Quoted += C;
    }
  }
  return Quoted + "\"";
}

std::string JsonEntry(const BoardEntry& Entry) {
  const PlayedGame& G = Entry.Game;
  const auto Field = [](std::string_view Name, int64_t N) {
    return "\"" + std::string(Name) + "\": " + std::to_string(N) + ", ";
  };
  return "{" + Field("id", Entry.Id) + "\"name\": " + JsonString(Entry.Name) + ", " + Field("ticks", G.Ticks) +
         Field("score", G.Score) + Field("best", G.Best) + Field("blips", G.Blips) +
         "\"twenty\": " + (G.Twenty() ? "true" : "false") + ", " + Field("interval", G.Interval) +
         Field("posted", Entry.Posted) + "\"rank\": {\"twenty\": " +
         (Entry.TwentyRank ? std::to_string(*Entry.TwentyRank) : "null") +
         ", \"best\": " + std::to_string(Entry.BestRank) + "}, \"replay\": \"/games/" + std::to_string(Entry.Id) +
         ".replay\"}";
}

std::string JsonError(std::string_view Reason) { return "{\"error\": " + JsonString(Reason) + "}"; }

}  // namespace zintel::board
