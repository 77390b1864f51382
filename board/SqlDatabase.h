#pragma once
// The one thing the board asks of a database: run a statement with its values and hand back
// its rows. The board's own queries are written once (BoardStore.cpp), in the SQL SQLite and
// PostgreSQL both speak, with values numbered $1, $2, ….

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zintel::board {

struct SqlValue {
  enum class Kind { Number, Text, Bytes };
  Kind What = Kind::Number;
  int64_t Number = 0;
  std::string_view Text;  // Text and Bytes

  static SqlValue Of(int64_t N) { return {Kind::Number, N, {}}; }
  static SqlValue OfText(std::string_view T) { return {Kind::Text, 0, T}; }
  static SqlValue OfBytes(std::string_view B) { return {Kind::Bytes, 0, B}; }
};

// Each cell as text, a number in decimal, bytes as they are; a NULL as empty.
using SqlRow = std::vector<std::string>;

// The database could not do what was asked: it is away, full, or refuses. The board answers
// that it cannot keep games now, and keeps serving.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqlDatabase {
 public:
  SqlDatabase() = default;
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;
  virtual ~SqlDatabase() = default;
  // One statement, committed before it returns. Throws StoreError.
  virtual std::vector<SqlRow> Run(std::string_view Sql, std::span<const SqlValue> Values) = 0;
  // One statement that writes, committed before it returns: where the database syncs each
  // commit to the disk, perhaps in one commit with others that write at the same moment.
  virtual std::vector<SqlRow> Write(std::string_view Sql, std::span<const SqlValue> Values) { return Run(Sql, Values); }
};

}  // namespace zintel::board
