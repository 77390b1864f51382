#pragma once
// The board's games, kept in a database: each file once, by its SHA-256, with the name it was
// posted under and what the check found. Safe to use from many threads, and from many board
// processes on one database.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardEntry.h"
#include "board/SqlDatabase.h"

namespace zintel::board {

struct NewGame {
  std::string_view Replay;  // the file exactly as sent
  std::string Name;
  PlayedGame Game;
  int64_t Posted = 0;
};

struct Added {
  BoardEntry Entry;
  bool New = false;  // false: the same file was there already, and that entry is returned
};

class BoardStore {
 public:
  explicit BoardStore(std::unique_ptr<SqlDatabase> Database);
  // Throws StoreError from here on, as the database does.
  Added Add(const NewGame& Game);
  std::optional<BoardEntry> Find(int64_t Id);
  std::optional<std::string> Replay(int64_t Id);
  // Up to Limit entries in the board's order, after the entry After where one is given (which
  // must be on that board: none otherwise).
  std::optional<std::vector<BoardEntry>> List(BoardOrder Order, int64_t Limit, std::optional<int64_t> After);

 private:
  std::optional<BoardEntry> FindWhere(std::string_view Where, SqlValue Value);
  void Rank(BoardEntry& Entry);
  std::unique_ptr<SqlDatabase> Database;
};

// The SHA-256 of Bytes, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view Bytes);

}  // namespace zintel::board
