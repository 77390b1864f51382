#include "board/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zintel::board {

namespace {

// The board's statements number their values $1, $2, …; SQLite's own spelling is ?1, ?2, ….
std::string SqliteSpelling(std::string_view Sql) {
  std::string Said(Sql);
  for (char& C : Said) {
    if (C == '$') C = '?';
  }
  return Said;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& Folder) {
  if (::mkdir(Folder.c_str(), 0755) != 0 && errno != EEXIST) {
    throw StoreError("cannot make " + Folder + ": " + std::strerror(errno));
  }
  const std::string Path = Folder + "/board.sqlite";
  sqlite3* Connection = nullptr;
  const int Opened = sqlite3_open_v2(Path.c_str(), &Connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  std::unique_ptr<SqliteDatabase> Database(new SqliteDatabase(Connection));
  if (Opened != SQLITE_OK) {
    throw StoreError("cannot open " + Path + ": " + (Connection ? sqlite3_errmsg(Connection) : "out of memory"));
  }
  sqlite3_busy_timeout(Connection, 10000);
  Database->Exec("PRAGMA journal_mode = WAL");
  Database->Exec("PRAGMA synchronous = FULL");
  Database->Exec(
      "CREATE TABLE IF NOT EXISTS games ("
      " id INTEGER PRIMARY KEY, sha256 TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
      " ticks INTEGER NOT NULL, score INTEGER NOT NULL, best INTEGER NOT NULL, blips INTEGER NOT NULL,"
      " twenty INTEGER NOT NULL, interval_ms INTEGER NOT NULL, posted INTEGER NOT NULL, replay BLOB NOT NULL);"
      "CREATE INDEX IF NOT EXISTS games_twenty ON games (twenty, ticks, id);"
      "CREATE INDEX IF NOT EXISTS games_best ON games (best DESC, ticks, id);");
  return Database;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(Connection); }

void SqliteDatabase::Exec(const char* Sql) {
  char* Fault = nullptr;
  if (sqlite3_exec(Connection, Sql, nullptr, nullptr, &Fault) != SQLITE_OK) {
    const std::string Said = Fault ? Fault : sqlite3_errmsg(Connection);
    sqlite3_free(Fault);
    throw StoreError("SQLite: " + Said);
  }
}

std::vector<SqlRow> SqliteDatabase::Run(std::string_view Sql, std::span<const SqlValue> Values) {
  const std::string Said = SqliteSpelling(Sql);
  const std::lock_guard<std::mutex> Lock(Using);
  sqlite3_stmt* Statement = nullptr;
  if (sqlite3_prepare_v2(Connection, Said.c_str(), static_cast<int>(Said.size()), &Statement, nullptr) != SQLITE_OK) {
    throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(Connection));
  }
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> Held(Statement, sqlite3_finalize);
  for (size_t I = 0; I < Values.size(); ++I) {
    const SqlValue& V = Values[I];
    const int At = static_cast<int>(I) + 1;
    int Bound = SQLITE_OK;
    switch (V.What) {
      case SqlValue::Kind::Number:
        Bound = sqlite3_bind_int64(Statement, At, V.Number);
        break;
      case SqlValue::Kind::Text:
        Bound = sqlite3_bind_text64(Statement, At, V.Text.data(), V.Text.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
      case SqlValue::Kind::Bytes:
        Bound = sqlite3_bind_blob64(Statement, At, V.Text.data(), V.Text.size(), SQLITE_STATIC);
        break;
    }
    if (Bound != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(Connection));
  }
  std::vector<SqlRow> Rows;
  for (;;) {
    const int Stepped = sqlite3_step(Statement);
    if (Stepped == SQLITE_DONE) break;
    if (Stepped != SQLITE_ROW) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(Connection));
    SqlRow Row;
    const int Cells = sqlite3_column_count(Statement);
    for (int C = 0; C < Cells; ++C) {
      const bool Blob = sqlite3_column_type(Statement, C) == SQLITE_BLOB;
      const void* Bytes = Blob ? sqlite3_column_blob(Statement, C) : sqlite3_column_text(Statement, C);
      const int Size = sqlite3_column_bytes(Statement, C);
      Row.emplace_back(Bytes ? static_cast<const char*>(Bytes) : "", Bytes ? static_cast<size_t>(Size) : 0);
    }
    Rows.push_back(std::move(Row));
  }
  return Rows;
}

}  // namespace zintel::board
