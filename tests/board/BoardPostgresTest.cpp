// Two board processes on one PostgreSQL, a server of the test's own: one board between them,
// whichever a player posts to, and one entry for a file however many post it at once.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "tests/board/BoardFixture.h"
#include "tests/board/BoardProcess.h"
#include "tests/board/HttpClient.h"
#include "tests/board/ShortGames.h"

namespace zintel::board::testing {
namespace {

std::string Said(const std::string& Command) {
  std::FILE* Out = popen(Command.c_str(), "r");
  if (Out == nullptr) throw std::runtime_error("cannot run " + Command);
  std::string Text;
  char Buffer[512];
  while (std::fgets(Buffer, sizeof Buffer, Out) != nullptr) Text += Buffer;
  if (pclose(Out) != 0) throw std::runtime_error(Command + " failed: " + Text);
  while (!Text.empty() && Text.back() == '\n') Text.pop_back();
  return Text;
}

class TwoBoards : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Server = std::string(ZINTEL_BOARD_TESTS) + "/postgres-server";
    Database = Said(Server + " start '" + Folder.Path() + "'");
    Stop = Server + " stop '" + Folder.Path() + "'";
    const std::vector<std::string> Options = {"--database", Database, "--workers", "2", "--per-minute", "100000"};
    First = std::make_unique<BoardProcess>(Options);
    Second = std::make_unique<BoardProcess>(Options);
  }
  void TearDown() override {
    First.reset();
    Second.reset();
    if (!Stop.empty()) Said(Stop);
  }
  TempFolder Folder;
  std::string Database;
  std::string Stop;
  std::unique_ptr<BoardProcess> First;
  std::unique_ptr<BoardProcess> Second;
};

TEST_F(TwoBoards, ShowAGamePostedToOneOnTheOtherAtOnce) {
  HttpClient A(First->Port());
  HttpClient B(Second->Port());
  const std::string Ending = KeptGame("ending.replay");
  const Reply Posted = A.Post("/games?name=Ann", Ending);
  ASSERT_EQ(Posted.Status, 201) << Posted.Body;
  const long long Id = JsonNumber(Posted.Body, "id");
  const Reply There = B.Get("/games/" + std::to_string(Id));
  EXPECT_EQ(There.Status, 200);
  EXPECT_NE(There.Body.find("\"rank\": {\"twenty\": 1, \"best\": 1}"), std::string::npos) << There.Body;
  EXPECT_EQ(B.Get("/games/" + std::to_string(Id) + ".replay").Body, Ending);
  EXPECT_EQ(B.Post("/games?name=Bob", Ending).Status, 200);

  for (int I = 0; I < 4; ++I) ASSERT_EQ(B.Post("/games?name=B", ShortGame(50 + I)).Status, 201);
  ASSERT_EQ(A.Post("/games?name=C", KeptGame("clamps.replay")).Status, 201);
  for (const char* List : {"/games?by=best&limit=3", "/games?by=twenty", "/"}) {
    SCOPED_TRACE(List);
    const Reply FromA = A.Get(List);
    EXPECT_EQ(FromA.Status, 200);
    EXPECT_EQ(FromA.Body, B.Get(List).Body);
  }
  const Reply Page = A.Get("/games?by=best&limit=3");
  const Reply Rest = B.Get("/games?by=best&limit=3&cursor=" + NextCursor(Page.Body));
  EXPECT_NE(Rest.Body.find("\"best\": 5}"), std::string::npos) << Rest.Body;
  EXPECT_NE(Rest.Body.find("\"best\": 6}"), std::string::npos) << Rest.Body;
  EXPECT_EQ(NextCursor(Rest.Body), "null");
}

TEST_F(TwoBoards, MakeOneEntryOfAFilePostedToBothAtOnce) {
  constexpr int Files = 20;
  for (int I = 0; I < Files; ++I) {
    const std::string Game = ShortGame(7000 + I, 150);
    Reply Got[2];
    std::thread Posters[2];
    for (int P = 0; P < 2; ++P) {
      Posters[P] = std::thread([&, P] {
        HttpClient Client((P == 0 ? First : Second)->Port());
        Got[P] = Client.Post("/games?name=Twin", Game);
      });
    }
    for (std::thread& T : Posters) T.join();
    SCOPED_TRACE(I);
    EXPECT_EQ(Got[0].Status + Got[1].Status, 401) << Got[0].Body << Got[1].Body;  // one 201, one 200
    EXPECT_EQ(JsonNumber(Got[0].Body, "id"), JsonNumber(Got[1].Body, "id"));
  }
  const Reply All = HttpClient(First->Port()).Get("/games?limit=100");
  EXPECT_EQ(ListedEntries(All.Body).size(), static_cast<size_t>(Files));
}

}  // namespace
}  // namespace zintel::board::testing
