// A board killed outright while it takes posts, then started again on the same folder: every
// game it answered 201 for is there, once, and nothing but games that were sent.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "tests/board/BoardFixture.h"
#include "tests/board/BoardProcess.h"
#include "tests/board/HttpClient.h"
#include "tests/board/ShortGames.h"

namespace zintel::board::testing {
namespace {

TEST(BoardCrash, KeepsEveryGameItAnsweredForThroughAKill) {
  const TempFolder Data;
  const std::vector<std::string> Options = {"--data", Data.Path(), "--workers", "4", "--per-minute", "100000"};
  constexpr int Posters = 8;
  constexpr int Each = 40;
  std::vector<std::string> Games;
  Games.reserve(static_cast<size_t>(Posters) * Each);
  for (int I = 0; I < Posters * Each; ++I) Games.push_back(ShortGame(1000 + I * 7, 200));

  std::mutex Guard;
  std::map<long long, int> Answered;  // id answered 201, and the game it was
  std::atomic<int> Kept{0};
  {
    BoardProcess Board(Options);
    std::vector<std::thread> Threads;
    Threads.reserve(Posters);
    for (int P = 0; P < Posters; ++P) {
      Threads.emplace_back([&, P] {
        try {
          HttpClient Client(Board.Port());
          for (int I = P * Each; I < (P + 1) * Each; ++I) {
            const Reply Got = Client.Post("/games?name=P" + std::to_string(P), Games[I]);
            if (Got.Status != 201) continue;
            const std::lock_guard<std::mutex> Lock(Guard);
            Answered[JsonNumber(Got.Body, "id")] = I;
            ++Kept;
          }
        } catch (const std::exception&) {
          // The board went away mid-post.
        }
      });
    }
    // Killed once it has kept some, while the others are still coming.
    while (Kept < Posters * Each / 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Board.Kill(SIGKILL);
    for (std::thread& T : Threads) T.join();
  }
  ASSERT_LT(Kept.load(), Posters * Each) << "every post was answered before the kill: the test shows nothing";

  const BoardProcess Again(Options);
  HttpClient Client(Again.Port());
  std::map<std::string, int> Sent;
  for (int I = 0; I < static_cast<int>(Games.size()); ++I) Sent[Games[I]] = I;
  std::set<long long> Listed;
  std::set<int> GamesListed;
  std::string Cursor;
  for (;;) {
    const Reply Page = Client.Get("/games?by=best&limit=100" + (Cursor.empty() ? "" : "&cursor=" + Cursor));
    ASSERT_EQ(Page.Status, 200) << Page.Body;
    for (const std::string& Entry : ListedEntries(Page.Body)) {
      const long long Id = JsonNumber(Entry, "id");
      EXPECT_TRUE(Listed.insert(Id).second) << "listed twice: " << Id;
      const Reply File = Client.Get("/games/" + std::to_string(Id) + ".replay");
      const auto Game = Sent.find(File.Body);
      ASSERT_NE(Game, Sent.end()) << "entry " << Id << " holds no game that was sent";
      EXPECT_TRUE(GamesListed.insert(Game->second).second) << "game " << Game->second << " kept twice";
      const auto Said = Answered.find(Id);
      if (Said != Answered.end()) {
        EXPECT_EQ(Said->second, Game->second) << "entry " << Id << " holds another game";
      }
    }
    Cursor = NextCursor(Page.Body);
    if (Cursor == "null") break;
  }
  for (const auto& [Id, Game] : Answered) EXPECT_TRUE(Listed.count(Id)) << "entry " << Id << " answered 201 is gone";
}

}  // namespace
}  // namespace zintel::board::testing
