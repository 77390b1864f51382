// How fast --check plays a replay: the hour-long game kept in tests/replays/, read and played
// whole with every checkpoint compared, as `zintel --replay FILE --check` does it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/replay/ReplayCheck.h"
#include "assets/Pictures.h"

namespace {

void BM_ReplayCheck(benchmark::State& Bench) {
  std::ifstream In(ZINTEL_HOUR_REPLAY, std::ios::binary);
  std::ostringstream Whole;
  Whole << In.rdbuf();
  const std::string Text = Whole.str();
  const zintel::PictureSet Pictures = zintel::LoadPictures();
  long Ticks = 0;
  for (auto _ : Bench) {
    std::stringbuf Bytes(Text);
    const zintel::ReplayVerdict Verdict = zintel::CheckReplay("hour.replay", Bytes, Pictures);
    if (Verdict.Status != 0) {
      Bench.SkipWithError(Verdict.Error.c_str());
      return;
    }
    Ticks += std::stol(Verdict.Output.substr(6));
  }
  Bench.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(Ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
