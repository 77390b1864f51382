#pragma once
// The board in one SQLite file, DIR/board.sqlite: write-ahead logged and synced at every
// commit, so an entry is on the disk before the board says it is kept. Posts that arrive
// together share a commit, and so one sync of the disk: the sync is what a post costs.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/SqlDatabase.h"

struct sqlite3;

namespace zintel::board {

class SqliteDatabase final : public SqlDatabase {
 public:
  // Opens or makes the board in Folder. Throws StoreError.
  static std::unique_ptr<SqliteDatabase> Open(const std::string& Folder);
  ~SqliteDatabase() override;
  std::vector<SqlRow> Run(std::string_view Sql, std::span<const SqlValue> Values) override;
  std::vector<SqlRow> Write(std::string_view Sql, std::span<const SqlValue> Values) override;

 private:
  struct Job;
  SqliteDatabase() = default;
  void CommitTogether(const std::vector<Job*>& Jobs);

  // Reads go on a connection of their own: in the write-ahead log they never wait for a write.
  std::mutex Reading;
  sqlite3* Reader = nullptr;
  // One writer commits at a time; whoever comes while it does waits, and the next commit
  // takes them all.
  sqlite3* Writer = nullptr;
  std::mutex Batch;
  std::condition_variable Committed;
  std::vector<Job*> Pending;
  bool Committing = false;
};

}  // namespace zintel::board
