// The board's API over HTTP, on a real zintel-board process and its SQLite file: what each kind
// of post is answered, and what the boards then list.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/replay/ReplayFormat.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardProcess.h"
#include "tests/board/HttpClient.h"
#include "tests/board/ShortGames.h"

namespace zintel::board::testing {
namespace {

std::string Damaged(std::string Game, int Line) {
  size_t At = 0;
  for (int I = 1; I < Line; ++I) At = Game.find('\n', At) + 1;
  Game.replace(At, Game.find('\n', At) - At, "9 x");
  return Game;
}

// The game with its first press made P, every sum written afresh: a file the reader
// takes whole, of a game that is not the one its checkpoints hold.
std::string OutOfStep(std::string Game) {
  const size_t Press = Game.find("\n0 37\n");
  Game.replace(Press, 6, "\n0 80\n");
  for (size_t At = Game.find(" sum "); At != std::string::npos; At = Game.find(" sum ", At + 1)) {
    Game.replace(At + 5, 16, SumText(SumOf(std::string_view(Game).substr(0, At + 1))));
  }
  return Game;
}

struct PostCase {
  const char* What;
  std::string Name;  // as it goes in the address, escaped
  std::string Body;
  int Status;
  // 422: what the check's own line for the file says, which the board's must be; 201 and 200:
  // the name the entry keeps.
  std::string Says;
  std::string KeptName;
};

class BoardApi : public ::testing::Test {
 protected:
  void SetUp() override {
    Board = std::make_unique<BoardProcess>(
        std::vector<std::string>{"--data", Data.Path() + "/board", "--workers", "2", "--per-minute", "1000"});
    Client = std::make_unique<HttpClient>(Board->Port());
  }
  TempFolder Data;
  std::unique_ptr<BoardProcess> Board;
  std::unique_ptr<HttpClient> Client;
};

TEST_F(BoardApi, AnswersEachKindOfPostAsTheCheckFindsIt) {
  const std::string Ending = KeptGame("ending.replay");
  const std::string Clamps = KeptGame("clamps.replay");
  const std::vector<PostCase> Cases = {
      {"a whole game", "Ann", Ending, 201, "", "Ann"},
      {"the same file again, under another name", "Bob", Ending, 200, "", "Ann"},
      {"a damaged file", "Ann", Damaged(Clamps, 40), 422, "zintel: replay is damaged at line 40", ""},
      {"a game that goes out of step", "Ann", OutOfStep(Clamps), 422, "zintel: replay goes out of step at tick ", ""},
      {"a file cut short", "Ann", Clamps.substr(0, Clamps.size() / 2), 422, "zintel: replay is cut short", ""},
      {"a whole game with its end line cut", "Ann", Clamps.substr(0, Clamps.rfind("end")), 422,
       "zintel: replay is cut short", ""},
      {"not a replay", "Ann", "GIF89a nothing of the game\n", 422, "zintel: replay is not a replay", ""},
      {"an empty file", "Ann", "", 422, "zintel: replay is not a replay", ""},
      {"a whole game after the end", "Ann", Clamps + "0 37\n", 422, "zintel: replay is", ""},
      {"more than 4 MiB", "Ann", std::string(4 * 1024 * 1024 + 1, 'z'), 413, "", ""},
      {"no name", "", Clamps, 400, "", ""},
      {"a name of spaces", "%20%20", Clamps, 400, "", ""},
      {"a name of 25", std::string(25, 'n'), Clamps, 400, "", ""},
      {"a name with markup", "a%3Cb%3E", Clamps, 400, "", ""},
      {"a name with a letter past ASCII", "J%C3%B6rg", Clamps, 400, "", ""},
      {"a name with a bad escape", "a%2", Clamps, 400, "", ""},
      {"a name trimmed, of 24 with every kind of character", "%20%20Zed_9-a.b%20c" + std::string(13, 'x') + "%20",
       Clamps, 201, "", "Zed_9-a.b c" + std::string(13, 'x')},
  };
  int64_t FirstId = -1;
  for (const PostCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    const Reply Got = Client->Post("/games?name=" + Case.Name, Case.Body);
    EXPECT_EQ(Got.Status, Case.Status) << Got.Body;
    EXPECT_EQ(Got.Type, "application/json; charset=utf-8");
    if (!Case.Says.empty()) {
      const std::string Check = CheckSays(Case.Body);
      EXPECT_EQ(Check.rfind(Case.Says, 0), 0U) << Check;
      EXPECT_EQ(Got.Body, "{\"error\": \"" + Check + "\"}\n");
    }
    if (Case.Status == 413) {
      // The board says so before it has read the file, and keeps serving.
      Client = std::make_unique<HttpClient>(Board->Port());
    }
    if (!Case.KeptName.empty()) {
      EXPECT_NE(Got.Body.find("\"name\": \"" + Case.KeptName + "\""), std::string::npos) << Got.Body;
      if (FirstId < 0) FirstId = JsonNumber(Got.Body, "id");
      if (Case.Status == 200) {
        EXPECT_EQ(JsonNumber(Got.Body, "id"), FirstId);
      }
    }
  }
  const Reply Ann = Client->Get("/games/" + std::to_string(FirstId));
  EXPECT_EQ(Ann.Status, 200);
  EXPECT_EQ(JsonNumber(Ann.Body, "ticks"), 1362);
  EXPECT_EQ(JsonNumber(Ann.Body, "score"), 38);
  EXPECT_EQ(JsonNumber(Ann.Body, "best"), 38);
  EXPECT_EQ(JsonNumber(Ann.Body, "blips"), 20);
  EXPECT_NE(Ann.Body.find("\"twenty\": true"), std::string::npos);
  EXPECT_NE(Ann.Body.find("\"rank\": {\"twenty\": 1, \"best\": 1}"), std::string::npos) << Ann.Body;

  const Reply File = Client->Get("/games/" + std::to_string(FirstId) + ".replay");
  EXPECT_EQ(File.Status, 200);
  EXPECT_EQ(File.Body, Ending);
  EXPECT_EQ(File.AllowOrigin, "*");
  EXPECT_EQ(Client->Get("/games/999999").Status, 404);
  EXPECT_EQ(Client->Get("/games/abc.replay").Status, 404);
  EXPECT_EQ(Client->Get("/health").Status, 200);
}

TEST_F(BoardApi, ListsEachBoardInItsOrderPageByPage) {
  // Ending reaches twenty blips; the short games do not, and clamps ends with the lowest score.
  const std::vector<std::string> Games = {KeptGame("clamps.replay"), ShortGame(100), KeptGame("ending.replay"),
                                          ShortGame(200), ShortGame(300)};
  for (const std::string& Game : Games) ASSERT_EQ(Client->Post("/games?name=P", Game).Status, 201);

  const Reply Twenty = Client->Get("/games?by=twenty");
  EXPECT_EQ(Twenty.Status, 200);
  EXPECT_EQ(JsonNumber(Twenty.Body, "id"), 3);
  EXPECT_EQ(NextCursor(Twenty.Body), "null");
  EXPECT_EQ(Twenty.Body.find("\"id\": 1,"), std::string::npos);

  // Best score first, then fewer ticks: page by page, every game once, in order.
  std::vector<long long> Order;
  std::string Cursor;
  std::vector<std::pair<long long, long long>> Keys;
  for (int Page = 0; Page < 10; ++Page) {
    const Reply Got = Client->Get("/games?by=best&limit=2" + (Cursor.empty() ? "" : "&cursor=" + Cursor));
    ASSERT_EQ(Got.Status, 200) << Got.Body;
    for (const std::string& Entry : ListedEntries(Got.Body)) {
      Order.push_back(JsonNumber(Entry, "id"));
      Keys.emplace_back(JsonNumber(Entry, "best"), JsonNumber(Entry, "ticks"));
      // Its place on the board is where the list has it.
      EXPECT_EQ(JsonNumber(Entry.substr(Entry.find("\"rank\"")), "best"), static_cast<long long>(Order.size()));
    }
    Cursor = NextCursor(Got.Body);
    if (Cursor == "null") break;
  }
  ASSERT_EQ(Order.size(), Games.size());
  EXPECT_EQ(Order.front(), 3);
  for (size_t I = 1; I < Keys.size(); ++I) {
    EXPECT_TRUE(Keys[I - 1].first > Keys[I].first ||
                (Keys[I - 1].first == Keys[I].first && Keys[I - 1].second <= Keys[I].second));
  }
  EXPECT_EQ(Client->Get("/games?by=fastest").Status, 400);
  EXPECT_EQ(Client->Get("/games?limit=0").Status, 400);
  EXPECT_EQ(Client->Get("/games?limit=101").Status, 400);
  EXPECT_EQ(Client->Get("/games?by=twenty&cursor=1").Status, 400);  // not on that board
  EXPECT_EQ(Client->Get("/games?cursor=x").Status, 400);
}

TEST(BoardLimit, RefusesMoreThanTheMinuteAllowsFromOneAddress) {
  const TempFolder Data;
  const BoardProcess Board({"--data", Data.Path(), "--per-minute", "3"});
  HttpClient Client(Board.Port());
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Client.Post("/games?name=P", ShortGame(I)).Status, 201);
  const Reply Fourth = Client.Post("/games?name=P", ShortGame(3));
  EXPECT_EQ(Fourth.Status, 429);
  EXPECT_EQ(Fourth.RetryAfter, "60");
  // Reading the boards is not posting.
  EXPECT_EQ(Client.Get("/games").Status, 200);
}

TEST(BoardLimit, TellsPostersToComeBackWhenTheChecksQueueIsFull) {
  const TempFolder Data;
  const BoardProcess Board({"--data", Data.Path(), "--workers", "1", "--queue", "1", "--per-minute", "1000"});
  // The hour-long game takes the one worker a while; the posts that come meanwhile fill the
  // queue of one, and the rest are told to come back. Rounds until that is seen, so a machine
  // slow to send them all at once still shows it.
  const std::string Hour = KeptGame("hour.replay");
  bool Busy = false;
  for (int Round = 0; Round < 20 && !Busy; ++Round) {
    std::vector<Reply> Got(8);
    std::vector<std::thread> Posters;
    for (size_t P = 0; P < Got.size(); ++P) {
      Posters.emplace_back([&, P] { Got[P] = HttpClient(Board.Port()).Post("/games?name=Hour", Hour); });
    }
    for (std::thread& T : Posters) T.join();
    for (const Reply& R : Got) {
      EXPECT_TRUE(R.Status == 201 || R.Status == 200 || R.Status == 503) << R.Status << R.Body;
      if (R.Status != 503) continue;
      Busy = true;
      EXPECT_EQ(R.RetryAfter, "1");
    }
  }
  EXPECT_TRUE(Busy) << "no post was ever told the board is busy";
  EXPECT_EQ(HttpClient(Board.Port()).Get("/health").Status, 200);
}

}  // namespace
}  // namespace zintel::board::testing
