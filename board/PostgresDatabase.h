#pragma once
// The board in PostgreSQL (`--database postgresql://…`): one board however many board
// processes serve it, each with a few connections of its own.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/SqlDatabase.h"

struct pg_conn;

namespace zintel::board {

class PostgresDatabase final : public SqlDatabase {
 public:
  // Connects, and makes the board's table where there is none. Throws StoreError.
  static std::unique_ptr<PostgresDatabase> Open(const std::string& Address, int Connections);
  ~PostgresDatabase() override;
  std::vector<SqlRow> Run(std::string_view Sql, std::span<const SqlValue> Values) override;

 private:
  explicit PostgresDatabase(std::string Address) : Address(std::move(Address)) {}
  pg_conn* Take();
  void Give(pg_conn* Connection);

  const std::string Address;
  std::mutex Guard;
  std::condition_variable Freed;
  std::vector<pg_conn*> Idle;
  std::vector<pg_conn*> All;
};

}  // namespace zintel::board
