#pragma once
// zintel-board's command line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintel::board {

struct BoardOptions {
  std::string Host = "127.0.0.1";
  unsigned short Port = 8642;
  std::string Data;      // the folder of board.sqlite
  std::string Database;  // postgresql://… instead
  int Workers = 0;       // 0: one a core
  int Queue = 0;         // 0: eight a worker
  int PerMinute = 30;
  int Connections = 1024;  // open at once
  int RequestSeconds = 10; // to send a whole request
  std::string PageDir;
  std::string PageUrl = "/play/";
  bool Help = false;
  bool Version = false;
};

// The options, or none with the one line that says what is wrong in Refusal.
std::optional<BoardOptions> ReadBoardOptions(const std::vector<std::string_view>& Arguments, std::string& Refusal);

extern const char* const BoardUsage;

}  // namespace zintel::board
