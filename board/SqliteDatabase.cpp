#include "board/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zintel::board {

struct SqliteDatabase::Job {
  std::string_view Sql;
  std::span<const SqlValue> Values;
  std::vector<SqlRow> Rows;
  std::string Fault;
  bool Done = false;
};

namespace {

// The board's statements number their values $1, $2, …; SQLite's own spelling is ?1, ?2, ….
std::string SqliteSpelling(std::string_view Sql) {
  std::string Said(Sql);
  for (char& C : Said) {
    if (C == '$') C = '?';
  }
  return Said;
}

StoreError Fault(sqlite3* Connection) { return StoreError(std::string("SQLite: ") + sqlite3_errmsg(Connection)); }

void Exec(sqlite3* Connection, const char* Sql) {
  char* Said = nullptr;
  if (sqlite3_exec(Connection, Sql, nullptr, nullptr, &Said) != SQLITE_OK) {
    const std::string Text = Said ? Said : sqlite3_errmsg(Connection);
    sqlite3_free(Said);
    throw StoreError("SQLite: " + Text);
  }
}

sqlite3* Connect(const std::string& Path) {
  sqlite3* Connection = nullptr;
  if (sqlite3_open_v2(Path.c_str(), &Connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string Said = Connection ? sqlite3_errmsg(Connection) : "out of memory";
    sqlite3_close_v2(Connection);
    throw StoreError("cannot open " + Path + ": " + Said);
  }
  sqlite3_busy_timeout(Connection, 10000);
  return Connection;
}

std::vector<SqlRow> RunOn(sqlite3* Connection, std::string_view Sql, std::span<const SqlValue> Values) {
  const std::string Said = SqliteSpelling(Sql);
  sqlite3_stmt* Statement = nullptr;
  if (sqlite3_prepare_v2(Connection, Said.c_str(), static_cast<int>(Said.size()), &Statement, nullptr) != SQLITE_OK) {
    throw Fault(Connection);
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
    if (Bound != SQLITE_OK) throw Fault(Connection);
  }
  std::vector<SqlRow> Rows;
  for (;;) {
    const int Stepped = sqlite3_step(Statement);
    if (Stepped == SQLITE_DONE) break;
    if (Stepped != SQLITE_ROW) throw Fault(Connection);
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

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& Folder) {
  if (::mkdir(Folder.c_str(), 0755) != 0 && errno != EEXIST) {
    throw StoreError("cannot make " + Folder + ": " + std::strerror(errno));
  }
  const std::string Path = Folder + "/board.sqlite";
  std::unique_ptr<SqliteDatabase> Database(new SqliteDatabase());
  Database->Writer = Connect(Path);
  Exec(Database->Writer, "PRAGMA journal_mode = WAL");
  Exec(Database->Writer, "PRAGMA synchronous = FULL");
  Exec(Database->Writer,
       "CREATE TABLE IF NOT EXISTS games ("
       " id INTEGER PRIMARY KEY, sha256 TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
       " ticks INTEGER NOT NULL, score INTEGER NOT NULL, best INTEGER NOT NULL, blips INTEGER NOT NULL,"
       " twenty INTEGER NOT NULL, interval_ms INTEGER NOT NULL, posted INTEGER NOT NULL, replay BLOB NOT NULL);"
       "CREATE INDEX IF NOT EXISTS games_twenty ON games (twenty, ticks, id);"
       "CREATE INDEX IF NOT EXISTS games_best ON games (best DESC, ticks, id);");
  Database->Reader = Connect(Path);
  return Database;
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close_v2(Reader);
  sqlite3_close_v2(Writer);
}

std::vector<SqlRow> SqliteDatabase::Run(std::string_view Sql, std::span<const SqlValue> Values) {
  const std::lock_guard<std::mutex> Lock(Reading);
  return RunOn(Reader, Sql, Values);
}

std::vector<SqlRow> SqliteDatabase::Write(std::string_view Sql, std::span<const SqlValue> Values) {
  Job Mine{Sql, Values, {}, {}, false};
  std::unique_lock<std::mutex> Lock(Batch);
  Pending.push_back(&Mine);
  while (!Mine.Done) {
    if (Committing) {
      Committed.wait(Lock);
      continue;
    }
    // No commit under way: this one commits whatever waits, its own among them.
    Committing = true;
    std::vector<Job*> Taken;
    Taken.swap(Pending);
    Lock.unlock();
    CommitTogether(Taken);
    Lock.lock();
    for (Job* J : Taken) J->Done = true;
    Committing = false;
    Committed.notify_all();
  }
  if (!Mine.Fault.empty()) throw StoreError(Mine.Fault);
  return std::move(Mine.Rows);
}

void SqliteDatabase::CommitTogether(const std::vector<Job*>& Jobs) {
  try {
    Exec(Writer, "BEGIN IMMEDIATE");
  } catch (const StoreError& Failed) {
    for (Job* J : Jobs) J->Fault = Failed.what();
    return;
  }
  // A statement that fails undoes only itself; the others still commit.
  for (Job* J : Jobs) {
    try {
      J->Rows = RunOn(Writer, J->Sql, J->Values);
    } catch (const StoreError& Failed) {
      J->Fault = Failed.what();
    }
  }
  try {
    Exec(Writer, "COMMIT");
  } catch (const StoreError& Failed) {
    sqlite3_exec(Writer, "ROLLBACK", nullptr, nullptr, nullptr);
    for (Job* J : Jobs) J->Fault = Failed.what();
  }
}

}  // namespace zintel::board
