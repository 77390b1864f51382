#include "board/BoardOptions.h"

#include <charconv>

namespace zintel::board {

const char* const BoardUsage =
    "usage: zintel-board [--listen ADDRESS:PORT] (--data DIR | --database postgresql://...)\n"
    "                    [--workers N] [--queue N] [--per-minute N] [--connections N]\n"
    "                    [--request-seconds N] [--page-dir DIR] [--page-url URL]\n";

namespace {

bool Number(std::string_view Text, int Least, int Most, int& Value) {
  int N = 0;
  const auto [End, Fault] = std::from_chars(Text.data(), Text.data() + Text.size(), N);
  if (Text.empty() || Fault != std::errc() || End != Text.data() + Text.size() || N < Least || N > Most) return false;
  Value = N;
  return true;
}

}  // namespace

std::optional<BoardOptions> ReadBoardOptions(const std::vector<std::string_view>& Arguments, std::string& Refusal) {
  BoardOptions Options;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string_view Word = Arguments[I];
    if (Word == "--help" || Word == "-h") {
      Options.Help = true;
      continue;
    }
    if (Word == "--version") {
      Options.Version = true;
      continue;
    }
    if (I + 1 >= Arguments.size()) {
      Refusal = "zintel-board: " + std::string(Word) + (Word.starts_with("--") ? " needs a value" : " is not an option");
      return std::nullopt;
    }
    const std::string_view Value = Arguments[++I];
    const auto Bad = [&](std::string_view Why) {
      Refusal = "zintel-board: " + std::string(Word) + " " + std::string(Value) + ": " + std::string(Why);
      return std::nullopt;
    };
    if (Word == "--listen") {
      const size_t Colon = Value.rfind(':');
      int Port = 0;
      if (Colon == std::string_view::npos || !Number(Value.substr(Colon + 1), 0, 65535, Port)) {
        return Bad("is not ADDRESS:PORT");
      }
      std::string_view Host = Value.substr(0, Colon);
      if (Host.size() >= 2 && Host.front() == '[' && Host.back() == ']') Host = Host.substr(1, Host.size() - 2);
      Options.Host = std::string(Host);
      Options.Port = static_cast<unsigned short>(Port);
    } else if (Word == "--data") {
      Options.Data = std::string(Value);
    } else if (Word == "--database") {
      if (!Value.starts_with("postgresql://") && !Value.starts_with("postgres://")) {
        return Bad("is not a postgresql:// address");
      }
      Options.Database = std::string(Value);
    } else if (Word == "--workers") {
      if (!Number(Value, 1, 1024, Options.Workers)) return Bad("is not 1 to 1024");
    } else if (Word == "--queue") {
      if (!Number(Value, 1, 1000000, Options.Queue)) return Bad("is not 1 to 1000000");
    } else if (Word == "--per-minute") {
      if (!Number(Value, 1, 1000000, Options.PerMinute)) return Bad("is not 1 to 1000000");
    } else if (Word == "--request-seconds") {
      if (!Number(Value, 1, 3600, Options.RequestSeconds)) return Bad("is not 1 to 3600");
    } else if (Word == "--connections") {
      if (!Number(Value, 1, 1000000, Options.Connections)) return Bad("is not 1 to 1000000");
    } else if (Word == "--page-dir") {
      Options.PageDir = std::string(Value);
    } else if (Word == "--page-url") {
      Options.PageUrl = std::string(Value);
    } else {
      Refusal = "zintel-board: " + std::string(Word) + " is not an option";
      return std::nullopt;
    }
  }
  if (!Options.Help && !Options.Version && Options.Data.empty() == Options.Database.empty()) {
    Refusal = "zintel-board: give --data DIR or --database postgresql://..., one of them";
    return std::nullopt;
  }
  return Options;
}

}  // namespace zintel::board
