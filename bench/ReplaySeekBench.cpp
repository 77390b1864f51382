// What a replay's player and the check of many files cost, measured: a seek anywhere in the
// hour-long game kept in tests/replays/, opening that game (its moments kept as it is read),
// and `--check` of the four kept games in one process beside its floor, the same games' ticks
// and presses played with nothing read or compared.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/input/KeyCodes.h"
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayShow.h"
#include "assets/Pictures.h"

namespace {

std::string Read(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Whole;
  Whole << In.rdbuf();
  return Whole.str();
}

const std::vector<std::string>& KeptGames() {
  static const std::vector<std::string> Paths{ZINTEL_REPLAYS "/clamps.replay", ZINTEL_REPLAYS "/ending.replay",
                                              ZINTEL_REPLAYS "/hour.replay",
                                              ZINTEL_REPLAYS "/pauses-and-gravity.replay"};
  return Paths;
}

// The hour opened and read whole, its moments kept, pass after pass as the game's loop reads it.
std::unique_ptr<zintel::ReplayShow> OpenHour() {
  std::string Refusal;
  std::unique_ptr<zintel::ReplayShow> Show = zintel::ReplayShow::Open(
      std::make_unique<std::stringbuf>(Read(ZINTEL_REPLAYS "/hour.replay")), "hour.replay", Refusal);
  while (!Show->AllRead()) Show->ReadOnAPass();
  return Show;
}

// Seeks one after another across the whole hour, each from far away: Arg 0 to any moment (a
// stride through the game), Arg 1 to the moment just before a kept one, the most ticks a seek plays.
void BM_ReplaySeek(benchmark::State& Bench) {
  const std::unique_ptr<zintel::ReplayShow> Show = OpenHour();
  zintel::NullPlatform Window(12000, 9000, 0);
  zintel::RecordedClock Clock(Window, Show->Header());
  zintel::Form1 Form(Clock, zintel::LoadPictures());
  Form.Form_Load();
  const int64_t Length = Show->Length();
  int64_t K = 0;
  while (Bench.KeepRunning()) {
    ++K;
    const int64_t Tick = Bench.range(0) == 0 ? K * 104729 % (Length + 1)
                                             : (K * 157 % (Length / zintel::TicksPerCheck)) * zintel::TicksPerCheck + 999;
    Show->Seek(Form, Tick);
    benchmark::DoNotOptimize(Form.State.Score);
  }
  Bench.counters["length_ticks"] = static_cast<double>(Length);
}
BENCHMARK(BM_ReplaySeek)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReplayOpenHour(benchmark::State& Bench) {
  while (Bench.KeepRunning()) {
    const std::unique_ptr<zintel::ReplayShow> Show = OpenHour();
    benchmark::DoNotOptimize(Show->Length());
  }
}
BENCHMARK(BM_ReplayOpenHour)->Unit(benchmark::kMillisecond)->UseRealTime();

// `zintel --check` of the four kept games, files read and every checkpoint compared.
void BM_CheckFourKeptGames(benchmark::State& Bench) {
  while (Bench.KeepRunning()) {
    const int Status = zintel::CheckReplayFiles(KeptGames(), true, [](const std::string&, bool) { return true; });
    if (Status != 0) Bench.SkipWithError("a kept game does not check");
  }
}
BENCHMARK(BM_CheckFourKeptGames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same four games' ticks and presses played, read beforehand, nothing compared.
struct Game {
  int Seed = 0;
  int64_t Ticks = 0;
  std::vector<std::pair<int64_t, int16_t>> Presses;
};

Game ReadGame(const std::string& Path) {
  std::stringbuf Bytes(Read(Path));
  zintel::ReplayReader Reader(Bytes);
  Game G;
  if (!Reader.ReadHeader()) return G;
  G.Seed = Reader.Header().Seed;
  zintel::ReplayLine Line;
  while (Reader.Next(Line)) {
    if (Line.What == zintel::ReplayLine::Kind::Press && Line.Key != zintel::KeyEscape) {
      G.Presses.emplace_back(Line.Tick, Line.Key);
    }
    if (Line.What == zintel::ReplayLine::Kind::End) G.Ticks = Line.Tick;
  }
  return G;
}

void BM_TicksOfFourKeptGames(benchmark::State& Bench) {
  std::vector<Game> Games;
  for (const std::string& Path : KeptGames()) Games.push_back(ReadGame(Path));
  const zintel::PictureSet Pictures = zintel::LoadPictures();
  while (Bench.KeepRunning()) {
    for (const Game& G : Games) {
      zintel::NullPlatform Window(9600, 7200, G.Seed);
      zintel::Form1 Form(Window, Pictures);
      Form.Form_Load();
      size_t Next = 0;
      for (int64_t Tick = 0; Tick < G.Ticks && !Window.Unloaded; ++Tick) {
        for (; Next < G.Presses.size() && G.Presses[Next].first == Tick; ++Next) {
          Form.Form_KeyDown(G.Presses[Next].second, 0);
        }
        Form.Timer1_Timer();
      }
      benchmark::DoNotOptimize(Form.State.Score);
    }
  }
}
BENCHMARK(BM_TicksOfFourKeptGames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
