#include "board/BoardStore.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <limits>

namespace zintel::board {

namespace {

constexpr std::string_view Columns = "id, name, ticks, score, best, blips, interval_ms, posted";

int64_t Number(const std::string& Cell) {
  int64_t N = 0;
  const auto [End, Fault] = std::from_chars(Cell.data(), Cell.data() + Cell.size(), N);
  if (Fault != std::errc() || End != Cell.data() + Cell.size()) {
    throw StoreError("the database gave '" + Cell + "' for a number");
  }
  return N;
}

BoardEntry EntryOf(const SqlRow& Row) {
  if (Row.size() != 8) throw StoreError("the database gave a row of the wrong size");
  BoardEntry Entry;
  Entry.Id = Number(Row[0]);
  Entry.Name = Row[1];
  Entry.Game.Ticks = Number(Row[2]);
  Entry.Game.Score = Number(Row[3]);
  Entry.Game.Best = Number(Row[4]);
  Entry.Game.Blips = Number(Row[5]);
  Entry.Game.Interval = Number(Row[6]);
  Entry.Posted = Number(Row[7]);
  return Entry;
}

int64_t Count(SqlDatabase& Database, std::string_view Sql, std::initializer_list<SqlValue> Values) {
  const std::vector<SqlRow> Rows = Database.Run(Sql, {Values.begin(), Values.size()});
  if (Rows.size() != 1 || Rows[0].size() != 1) throw StoreError("the database counted nothing");
  return Number(Rows[0][0]);
}

// What comes before an entry on each board; the same orders List reads the boards in.
constexpr std::string_view TwentyBefore =
    "SELECT COUNT(*) FROM games WHERE twenty = 1 AND (ticks < $1 OR (ticks = $1 AND id < $2))";
constexpr std::string_view BestBefore =
    "SELECT COUNT(*) FROM games WHERE best > $1 OR (best = $1 AND (ticks < $2 OR (ticks = $2 AND id < $3)))";

}  // namespace

std::string Sha256Hex(std::string_view Bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> Digest{};
  unsigned int Length = 0;
  if (EVP_Digest(Bytes.data(), Bytes.size(), Digest.data(), &Length, EVP_sha256(), nullptr) != 1) {
    throw StoreError("SHA-256 is not available");
  }
  constexpr std::string_view Hex = "0123456789abcdef";
  std::string Text;
  for (unsigned int I = 0; I < Length; ++I) {
    Text += Hex[Digest[I] >> 4];
    Text += Hex[Digest[I] & 15];
  }
  return Text;
}

BoardStore::BoardStore(std::unique_ptr<SqlDatabase> Database) : Database(std::move(Database)) {}

Added BoardStore::Add(const NewGame& Game) {
  const std::string Sha = Sha256Hex(Game.Replay);
  const PlayedGame& G = Game.Game;
  const SqlValue Values[] = {SqlValue::OfText(Sha),    SqlValue::OfText(Game.Name), SqlValue::Of(G.Ticks),
                             SqlValue::Of(G.Score),    SqlValue::Of(G.Best),        SqlValue::Of(G.Blips),
                             SqlValue::Of(G.Twenty()), SqlValue::Of(G.Interval),    SqlValue::Of(Game.Posted),
                             SqlValue::OfBytes(Game.Replay)};
  // One statement: two posts of one file, to one process or two, make one entry, and the
  // second is told of the first.
  const std::vector<SqlRow> Made = Database->Write(
      "INSERT INTO games (sha256, name, ticks, score, best, blips, twenty, interval_ms, posted, replay) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT (sha256) DO NOTHING RETURNING id",
      Values);
  std::optional<BoardEntry> Entry = FindWhere("sha256 = $1", SqlValue::OfText(Sha));
  if (!Entry) throw StoreError("a game kept is not there");
  return {std::move(*Entry), !Made.empty()};
}

std::optional<BoardEntry> BoardStore::Find(int64_t Id) { return FindWhere("id = $1", SqlValue::Of(Id)); }

std::optional<BoardEntry> BoardStore::FindWhere(std::string_view Where, SqlValue Value) {
  const SqlValue Values[] = {Value};
  const std::vector<SqlRow> Rows =
      Database->Run("SELECT " + std::string(Columns) + " FROM games WHERE " + std::string(Where), Values);
  if (Rows.empty()) return std::nullopt;
  BoardEntry Entry = EntryOf(Rows[0]);
  Rank(Entry);
  return Entry;
}

void BoardStore::Rank(BoardEntry& Entry) {
  const PlayedGame& G = Entry.Game;
  if (G.Twenty()) {
    Entry.TwentyRank = 1 + Count(*Database, TwentyBefore, {SqlValue::Of(G.Ticks), SqlValue::Of(Entry.Id)});
  }
  Entry.BestRank =
      1 + Count(*Database, BestBefore, {SqlValue::Of(G.Best), SqlValue::Of(G.Ticks), SqlValue::Of(Entry.Id)});
}

std::optional<std::string> BoardStore::Replay(int64_t Id) {
  const SqlValue Values[] = {SqlValue::Of(Id)};
  const std::vector<SqlRow> Rows = Database->Run("SELECT replay FROM games WHERE id = $1", Values);
  if (Rows.empty() || Rows[0].size() != 1) return std::nullopt;
  return Rows[0][0];
}

std::optional<std::vector<BoardEntry>> BoardStore::List(BoardOrder Order, int64_t Limit,
                                                        std::optional<int64_t> After) {
  // With no cursor the list starts before the first entry either board could hold.
  int64_t Best = std::numeric_limits<int64_t>::max();
  int64_t Ticks = -1;
  int64_t Id = 0;
  if (After) {
    const std::optional<BoardEntry> From = Find(*After);
    if (!From || (Order == BoardOrder::Twenty && !From->Game.Twenty())) return std::nullopt;
    Best = From->Game.Best;
    Ticks = From->Game.Ticks;
    Id = From->Id;
  }
  const std::string Select = "SELECT " + std::string(Columns) + " FROM games WHERE ";
  std::vector<SqlRow> Rows;
  if (Order == BoardOrder::Twenty) {
    const SqlValue Values[] = {SqlValue::Of(Ticks), SqlValue::Of(Id), SqlValue::Of(Limit)};
    Rows = Database->Run(
        Select + "twenty = 1 AND (ticks > $1 OR (ticks = $1 AND id > $2)) ORDER BY ticks, id LIMIT $3", Values);
  } else {
    const SqlValue Values[] = {SqlValue::Of(Best), SqlValue::Of(Ticks), SqlValue::Of(Id), SqlValue::Of(Limit)};
    Rows = Database->Run(Select +
                             "best < $1 OR (best = $1 AND (ticks > $2 OR (ticks = $2 AND id > $3))) "
                             "ORDER BY best DESC, ticks, id LIMIT $4",
                         Values);
  }
  std::vector<BoardEntry> Entries;
  for (const SqlRow& Row : Rows) {
    BoardEntry Entry = EntryOf(Row);
    Rank(Entry);
    Entries.push_back(std::move(Entry));
  }
  return Entries;
}

}  // namespace zintel::board
