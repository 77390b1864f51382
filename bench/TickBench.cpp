// What one tick costs, headless: the rules and the full redraw of the canvas, with the game's
// own pictures behind the field, against what clearing the canvas alone costs.
//
// A tick's cost depends on what the game is doing, so each case holds the game in one steady
// state while it is measured:
// - 1, 5 and 19 blips: ordinary play. After every tick the score and the best score are put
//   back to the par of the blip count (and the count with them), so the blip count, the
//   backdrop and the points down stay where they are while the balls go on bouncing, probing
//   the canvas and scoring. 19 is the busiest tick of ordinary play.
// - 20 blips and 250 (all four ball tables filled, a count the game never reaches): from 20
//   blips on every tick runs the collapse, balls falling under gravity, until the ending picture
//   replaces the game. These cases start from the moment the count is reached and measure the
//   falling ticks before the ending; every CollapseTicks ticks the game is put back to that
//   moment (a copy of the state and the canvas, a few hundred nanoseconds spread over the
//   cycle), so no measured tick is an ending tick, which moves no ball.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>
#ifdef ZINTEL_BENCH_UPLOAD_CONVERSION
#include <SDL.h>
#endif

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "assets/Pictures.h"
#include "game/Checked.h"
#include "game/Progression.h"

namespace {

using namespace zintel;

constexpr int CollapseTicks = 64;

// A game at the given blip count, as the best score of twice that less two gives it.
Form1 GameWith(NullPlatform& Window, int Blips) {
  Form1 Form(Window, LoadPictures());
  Form.Form_Load();
  if (Blips > 50) {
    // Only balls 0-49 get a start; the rest of the tables repeat them.
    for (int I = 50; I < BallTable::Size; ++I) {
      Form.State.BallX.Entry[I] = Form.State.BallX.Entry[I % 50];
      Form.State.BallY.Entry[I] = Form.State.BallY.Entry[I % 50];
      Form.State.BallDX.Entry[I] = Form.State.BallDX.Entry[I % 50];
      Form.State.BallDY.Entry[I] = Form.State.BallDY.Entry[I % 50];
    }
  }
  Form.State.Score = 2 * (Blips - 1);
  Form.State.BestScore = Form.State.Score;
  GrowBlipCount(Form.State);
  return Form;
}

void Play(benchmark::State& Bench, int Blips) {
  NullPlatform Window;
  Form1 Form = GameWith(Window, Blips);
  const int32_t Par = Form.State.Score;
  while (Bench.KeepRunning()) {
    Form.Timer1_Timer();
    // Two points in one tick would add a blip at its end: the count goes back with the score.
    Form.State.Score = Par;
    Form.State.BestScore = Par;
    GrowBlipCount(Form.State);
  }
  if (Form.State.BlipCount != Blips || Form.State.Gravity != False) Bench.SkipWithError("left ordinary play");
  Bench.counters["blips"] = Form.State.BlipCount;
}

void Collapse(benchmark::State& Bench, int Blips) {
  NullPlatform Window;
  Form1 Form = GameWith(Window, Blips);
  const GameState Start = Form.State;
  const Canvas StartCanvas = Form.Picture1;

  // The cycle must end before the ending does: check it once, unmeasured.
  for (int T = 0; T < CollapseTicks; ++T) Form.Timer1_Timer();
  if (Form.Labels.Label5.Visible == false) Bench.SkipWithError("the ending came within the cycle");
  Form.State = Start;
  Form.Picture1 = StartCanvas;

  int T = 0;
  while (Bench.KeepRunning()) {
    Form.Timer1_Timer();
    if (++T == CollapseTicks) {
      T = 0;
      Form.State = Start;
      Form.Picture1 = StartCanvas;
    }
  }
  Bench.counters["blips"] = Form.State.BlipCount;
}

void BM_Tick(benchmark::State& Bench) {
  const auto Blips = static_cast<int>(Bench.range(0));
  if (Blips < 20) {
    Play(Bench, Blips);
  } else {
    Collapse(Bench, Blips);
  }
}

// The least any tick must do to the canvas: clear it. Where the window takes the canvas's
// packed colour as it is (a graphics card), that is all.
void BM_Clear(benchmark::State& Bench) {
  Canvas Picture1(CanvasWidthPixels, CanvasHeightPixels);
  while (Bench.KeepRunning()) {
    Picture1.Clear();
    benchmark::DoNotOptimize(Picture1.Pixels());
    benchmark::ClobberMemory();
  }
}

#ifdef ZINTEL_BENCH_UPLOAD_CONVERSION
// Drawing in software, the window converts the canvas to the screen's 0x00RRGGBB as it goes up,
// with SDL's own conversion: that belongs to every tick's least work too.
void BM_ClearAndConvert(benchmark::State& Bench) {
  Canvas Picture1(CanvasWidthPixels, CanvasHeightPixels);
  std::vector<uint32_t> Uploaded(static_cast<size_t>(CanvasWidthPixels) * CanvasHeightPixels);
  const int Pitch = CanvasWidthPixels * 4;
  while (Bench.KeepRunning()) {
    Picture1.Clear();
    SDL_ConvertPixels(CanvasWidthPixels, CanvasHeightPixels, SDL_PIXELFORMAT_XBGR8888, Picture1.Pixels(), Pitch,
                      SDL_PIXELFORMAT_XRGB8888, Uploaded.data(), Pitch);
    benchmark::DoNotOptimize(Uploaded.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearAndConvert);
#endif

}  // namespace

BENCHMARK(BM_Tick)->Arg(1)->Arg(5)->Arg(19)->Arg(20)->Arg(250);
BENCHMARK(BM_Clear);
BENCHMARK_MAIN();
