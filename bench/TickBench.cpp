// What one tick costs, headless: the rules and the full redraw, with one blip and with twenty.
#include <benchmark/benchmark.h>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "game/Progression.h"

namespace {

using namespace zintel;

PictureSet DimPictures() {
  PictureSet Pictures{Canvas(108, 103), Canvas(108, 103), Canvas(108, 103),
                      Canvas(108, 103), Canvas(108, 103), Canvas(206, 216)};
  for (Canvas& Picture : Pictures) {
    for (int Py = 0; Py < Picture.HeightPixels(); ++Py) {
      for (int Px = 0; Px < Picture.WidthPixels(); ++Px) Picture.SetPixel(Px, Py, RGB(0, (Px * 7 + Py * 3) % 60, 0));
    }
  }
  return Pictures;
}

// A running game with the given best score, so the blip count and the backdrop follow from it.
void RunTicks(benchmark::State& Bench, int32_t BestScore) {
  NullPlatform Window;
  Form1 Form(Window, DimPictures());
  Form.Form_Load();
  Form.State.Score = BestScore;
  Form.State.BestScore = BestScore;
  GrowBlipCount(Form.State);
  for (auto _ : Bench) {
    Form.Timer1_Timer();
    // Keep the game from collapsing: the benchmark measures play, not the ending.
    Form.State.Gravity = False;
    Form.State.Score = BestScore;
  }
  Bench.counters["blips"] = Form.State.BlipCount;
}

void BM_Tick1Blip(benchmark::State& Bench) { RunTicks(Bench, 0); }
// 19 blips: one below the collapse, with the last backdrop behind the field.
void BM_Tick19Blips(benchmark::State& Bench) { RunTicks(Bench, 36); }

void BM_Clear(benchmark::State& Bench) {
  Canvas Picture1(108, 103);
  for (auto _ : Bench) {
    Picture1.Clear();
    benchmark::DoNotOptimize(Picture1.Pixels());
  }
}

}  // namespace

BENCHMARK(BM_Tick1Blip);
BENCHMARK(BM_Tick19Blips);
BENCHMARK(BM_Clear);
BENCHMARK_MAIN();
