#include "board/BoardPage.h"

#include <ctime>

#include "board/RequestTarget.h"

namespace zintel::board {

namespace {

std::string Escaped(std::string_view Text) {
  std::string Safe;
  for (const char C : Text) {
    switch (C) {
      case '&': Safe += "&amp;"; break;
      case '<': Safe += "&lt;"; break;
      case '>': Safe += "&gt;"; break;
      case '"': Safe += "&quot;"; break;
      case '\'': Safe += "&#39;"; break;
      default: Safe += C;
    }
  }
  return Safe;
}

std::string When(int64_t Posted) {
  const std::time_t At = static_cast<std::time_t>(Posted);
  std::tm Utc{};
  gmtime_r(&At, &Utc);
  char Text[32];
  std::strftime(Text, sizeof Text, "%Y-%m-%d %H:%M", &Utc);
  return Text;
}

std::string Table(std::string_view Title, std::string_view Id, const std::vector<BoardEntry>& Entries, bool Twenty,
                  std::string_view PageUrl, std::string_view ReplayBase) {
  std::string Html = "<h2>" + std::string(Title) + "</h2>\n";
  if (Entries.empty()) return Html + "<p>No games yet.</p>\n";
  Html += "<table id=\"" + std::string(Id) +
          "\">\n<tr><th>#</th><th>Name</th><th>Time</th><th>Best</th><th>Blips</th><th>When</th><th></th></tr>\n";
  for (const BoardEntry& E : Entries) {
    const int64_t Rank = Twenty ? E.TwentyRank.value_or(0) : E.BestRank;
    const std::string Replay = std::string(ReplayBase) + "/games/" + std::to_string(E.Id) + ".replay";
    const std::string Watch = std::string(PageUrl) + "?replay=" + QueryEscaped(Replay);
    Html += "<tr><td>" + std::to_string(Rank) + "</td><td>" + Escaped(E.Name) + "</td><td>" + PlayTime(E.Game) +
            "</td><td>" + std::to_string(E.Game.Best) + "</td><td>" + std::to_string(E.Game.Blips) + "</td><td>" +
            When(E.Posted) + "</td><td><a href=\"" + Escaped(Watch) + "\">Watch</a></td></tr>\n";
  }
  return Html + "</table>\n";
}

}  // namespace

std::string PlayTime(const PlayedGame& Game) {
  const int64_t Seconds = Game.Ticks * Game.Interval / 1000;
  const int64_t Part = Seconds % 60;
  return std::to_string(Seconds / 60) + ":" + (Part < 10 ? "0" : "") + std::to_string(Part);
}

std::string BoardPage(const std::vector<BoardEntry>& Twenty, const std::vector<BoardEntry>& Best,
                      std::string_view PageUrl, std::string_view ReplayBase) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>Zintel: the board</title>\n"
         "<style>body{font-family:sans-serif;margin:2em;background:#000;color:#eee}"
         "table{border-collapse:collapse}td,th{padding:.2em .8em;text-align:left}a{color:#8cf}</style>\n"
         "</head>\n<body>\n<h1>Zintel: the board</h1>\n"
         "<p>Every game here was played through by the board from its replay before it was ranked.</p>\n" +
         Table("Twenty blips, fastest", "twenty", Twenty, true, PageUrl, ReplayBase) +
         Table("Best score", "best", Best, false, PageUrl, ReplayBase) + "</body>\n</html>\n";
}

}  // namespace zintel::board
