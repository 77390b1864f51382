#pragma once
// The board in one SQLite file, DIR/board.sqlite: write-ahead logged and synced at every
// commit, so an entry is on the disk before the board says it is kept.

#include <memory>
#include <mutex>
#include <string>

#include "board/SqlDatabase.h"

struct sqlite3;

namespace zintel::board {

class SqliteDatabase final : public SqlDatabase {
 public:
  // Opens or makes the board in Folder. Throws StoreError.
  static std::unique_ptr<SqliteDatabase> Open(const std::string& Folder);
  ~SqliteDatabase() override;
  std::vector<SqlRow> Run(std::string_view Sql, std::span<const SqlValue> Values) override;

 private:
  explicit SqliteDatabase(sqlite3* Connection) : Connection(Connection) {}
  void Exec(const char* Sql);
  // One connection, one statement at a time: SQLite writes one at a time anyway, and a read
  // takes microseconds.
  std::mutex Using;
  sqlite3* Connection;
};

}  // namespace zintel::board
