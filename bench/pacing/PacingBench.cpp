// How evenly the real game ticks on the screen it is given: runs the game's own window and
// loop for a few seconds with a Platform in front of the window that notes the moment of every
// tick's picture, then reports the intervals between them.
//
//   zintel_pacing [SECONDS [accelerated|software]]      (on the display DISPLAY names)
//
// Without a path named, the game's own choice is measured.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "app/Form1.h"
#include "app/ForwardingPlatform.h"
#include "app/GameLoop.h"
#include "app/screen/PresentPath.h"
#include "app/SdlPlatform.h"
#include "assets/Pictures.h"
#include "bench/Intervals.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage Use{};
  getrusage(RUSAGE_SELF, &Use);
  return static_cast<double>(Use.ru_utime.tv_sec + Use.ru_stime.tv_sec) +
         static_cast<double>(Use.ru_utime.tv_usec + Use.ru_stime.tv_usec) / 1e6;
}

// Passes everything on to the real window, noting when each tick presents, and unloads the
// window once the time is up.
class TimedPlatform final : public zintel::ForwardingPlatform {
 public:
  TimedPlatform(zintel::SdlPlatform& Screen, Clock::duration RunFor)
      : ForwardingPlatform(Screen), Stop(Clock::now() + RunFor) {}

  void SetTimerInterval(int Milliseconds) override {
    Interval = Milliseconds;
    ForwardingPlatform::SetTimerInterval(Milliseconds);
  }
  void Present(const zintel::Canvas& Source, zintel::PixelRect From, zintel::PixelRect To,
               const zintel::LabelSet& Labels) override {
    const Clock::time_point Now = Clock::now();
    ForwardingPlatform::Present(Source, From, To, Labels);
    if (!Moments.empty() && Now - Moments.front() < Settle) {
      SettledAt = Now;
      SettledCpu = CpuSeconds();
      PresentTime = {};
      Presents = 0;
    }
    Moments.push_back(Now);
    PresentTime += Clock::now() - Now;
    ++Presents;
    if (Now >= Stop) Unload();
  }

  std::vector<Clock::time_point> Moments;
  // The first half second is left out: the window is still being mapped.
  static constexpr Clock::duration Settle = std::chrono::milliseconds(500);
  Clock::time_point SettledAt;
  double SettledCpu = 0;
  Clock::duration PresentTime{};
  long Presents = 0;
  int Interval = 0;

 private:
  Clock::time_point Stop;
};

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

}  // namespace

int main(int Argc, char** Argv) {
  const double Seconds = Argc > 1 ? std::atof(Argv[1]) : 5.0;
  try {
    const std::optional<std::string> GlRenderer = zintel::ProbeGlRenderer();
    const std::string_view Asked = Argc > 2 ? Argv[2] : "";
    const zintel::PresentPath Path = Asked == "accelerated" ? zintel::PresentPath::Accelerated
                                     : Asked == "software"  ? zintel::PresentPath::Software
                                                            : zintel::ChoosePresentPath();
    zintel::SdlPlatform Screen(zintel::LoadIcon(), zintel::WindowMode::FullScreen, Path);
    TimedPlatform Timed(Screen, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Seconds)));
    zintel::Form1 Form(Timed, zintel::LoadPictures());
    zintel::RunGame(Form, Screen);
    const double Wall = std::chrono::duration<double>(Clock::now() - Timed.SettledAt).count();
    const double Cpu = CpuSeconds() - Timed.SettledCpu;

    std::vector<double> Intervals;
    for (size_t I = 1; I < Timed.Moments.size(); ++I) {
      if (Timed.Moments[I - 1] - Timed.Moments.front() < TimedPlatform::Settle) continue;
      Intervals.push_back(Ms(Timed.Moments[I] - Timed.Moments[I - 1]));
    }
    if (Intervals.empty()) {
      std::fprintf(stderr, "zintel_pacing: no ticks to measure\n");
      return 1;
    }
    const zintel::bench::IntervalSummary Pace = zintel::bench::Summarise(Intervals);
    std::printf("screen %dx%d  interval %d ms  path %s  (OpenGL here: %s)\n", Screen.ScreenWidth() / 15,
                Screen.ScreenHeight() / 15, Timed.Interval, zintel::NameOf(Screen.Path()),
                GlRenderer ? GlRenderer->c_str() : "none");
    std::printf("ticks %zu  mean %.3f ms  median %.3f ms  p99 %.3f ms  min %.3f ms  max %.3f ms\n", Pace.Count,
                Pace.Mean, Pace.Median, Pace.P99, Pace.Min, Pace.Max);
    std::printf("cpu %.1f %% of a core  presenting %.3f ms a tick\n", 100.0 * Cpu / Wall,
                Ms(Timed.PresentTime) / static_cast<double>(Timed.Presents));
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_pacing: %s\n", E.what());
    return 1;
  }
  return 0;
}
