// What a board costs: 50 players posting short kept games at once to a real zintel-board (HTTP,
// the check, the entry synced to disk before its answer), posts a second and each post's
// latency, beside the same checks run in this process with nothing around them. Prints
// "name value unit" lines, as scripts/bench reads them.
//
//   zintel_board_bench [--database postgresql://…]   (default: SQLite in a temporary folder)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "assets/Pictures.h"
#include "board/PostedGame.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardProcess.h"
#include "tests/board/HttpClient.h"
#include "tests/board/ShortGames.h"

namespace {

using namespace zintel::board;
using namespace zintel::board::testing;
using Clock = std::chrono::steady_clock;

constexpr int Clients = 50;
constexpr int Each = 40;

double Milliseconds(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

void Report(const char* Name, std::vector<double> Latencies, double Seconds) {
  std::sort(Latencies.begin(), Latencies.end());
  const auto Count = static_cast<double>(Latencies.size());
  const auto At = [&](double Share) { return Latencies[static_cast<size_t>(Share * (Count - 1))]; };
  std::printf("%s_per_second %.0f 1/s\n", Name, Count / Seconds);
  std::printf("%s_p50_ms %.2f ms\n", Name, At(0.50));
  std::printf("%s_p99_ms %.2f ms\n", Name, At(0.99));
  std::printf("%s_max_ms %.2f ms\n", Name, Latencies.back());
}

// Runs Work(client, game) for every client's games on a thread a client, and says how long each took.
template <typename Step>
std::vector<double> AllAtOnce(int Threads, Step Work, double& Seconds) {
  std::vector<std::vector<double>> Took(Threads);
  std::atomic<int> Ready{0};
  std::vector<std::thread> Running;
  Running.reserve(Threads);
  const Clock::time_point Start = Clock::now();
  for (int C = 0; C < Threads; ++C) {
    Running.emplace_back([&, C] {
      ++Ready;
      while (Ready < Threads) std::this_thread::yield();
      Work(C, Took[C]);
    });
  }
  for (std::thread& T : Running) T.join();
  Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
  std::vector<double> All;
  for (const auto& Some : Took) All.insert(All.end(), Some.begin(), Some.end());
  return All;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Database = argc == 3 && std::string(argv[1]) == "--database" ? argv[2] : "";
  std::vector<std::string> Games;
  Games.reserve(static_cast<size_t>(Clients) * Each);
  for (int I = 0; I < Clients * Each; ++I) Games.push_back(ShortGame(20000 + I * 13, 300));
  // The checks alone, on as many threads as the board checks on.
  const zintel::PictureSet Pictures = zintel::LoadPictures();
  std::printf("board_game_bytes %zu B\n", Games.front().size());
  std::printf("board_game_ticks %lld ticks\n", static_cast<long long>(CheckPostedGame(Games.front(), Pictures).Game.Ticks));
  const int Cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  double Seconds = 0;
  std::atomic<int> Next{0};
  const std::vector<double> Checks = AllAtOnce(
      Cores,
      [&](int, std::vector<double>& Took) {
        for (int I = Next++; I < static_cast<int>(Games.size()); I = Next++) {
          const Clock::time_point Start = Clock::now();
          if (!CheckPostedGame(Games[I], Pictures).Whole) std::abort();
          Took.push_back(Milliseconds(Clock::now() - Start));
        }
      },
      Seconds);
  Report("board_check_alone", Checks, Seconds);

  // The same games posted by 50 players at once, each on a connection of its own.
  const TempFolder Data;
  std::vector<std::string> Options = {"--per-minute", "1000000", "--queue", "1000"};
  if (Database.empty()) {
    Options.insert(Options.end(), {"--data", Data.Path()});
  } else {
    Options.insert(Options.end(), {"--database", Database});
  }
  const BoardProcess Board(Options);
  std::atomic<int> Refused{0};
  const std::vector<double> Posts = AllAtOnce(
      Clients,
      [&](int C, std::vector<double>& Took) {
        HttpClient Client(Board.Port());
        for (int I = C * Each; I < (C + 1) * Each; ++I) {
          const Clock::time_point Start = Clock::now();
          const Reply Got = Client.Post("/games?name=Bench", Games[I]);
          Took.push_back(Milliseconds(Clock::now() - Start));
          if (Got.Status != 201) ++Refused;
        }
      },
      Seconds);
  Report("board_post", Posts, Seconds);
  std::printf("board_post_not_kept %d posts\n", Refused.load());
  return Refused == 0 ? 0 : 1;
}
