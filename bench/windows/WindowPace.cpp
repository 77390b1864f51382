// Watches a game's window from outside, as the X server sees it: the moments its pictures
// arrive (the server's damage reports) and the processor time of the processes named, and
// prints them as lines "name value unit". It measures the game built for Windows under Wine
// and the Linux build alike, without anything inside either.
//
//   zintel_window_pace NAME SECONDS LABEL=PID...      (on the display DISPLAY names)
//
// Waits for the window captioned Zintel, leaves the first second out (the window is still being
// mapped), then watches for SECONDS. Prints NAME_interval_{mean,median,p99,max}_ms, NAME_ticks
// and, for each LABEL=PID, NAME_LABEL_cpu_share: that process's processor time over those
// seconds, in per cent of one core.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/Intervals.h"
#include "tests/support/NamedWindow.h"
#include "tests/support/Waiting.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The process's user and system time so far, in seconds; negative once it is gone.
double CpuSeconds(const std::string& Pid) {
  std::ifstream Stat("/proc/" + Pid + "/stat");
  std::string Line;
  if (!std::getline(Stat, Line)) return -1;
  // The fields after the command's name, which is in parentheses and may hold blanks.
  std::istringstream After(Line.substr(Line.rfind(')') + 2));
  const std::vector<std::string> Fields{std::istream_iterator<std::string>(After), {}};
  if (Fields.size() < 13) return -1;
  const double Ticks = std::stod(Fields[11]) + std::stod(Fields[12]);  // utime, stime
  return Ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc < 3) {
    std::fprintf(stderr, "usage: zintel_window_pace NAME SECONDS LABEL=PID...\n");
    return 2;
  }
  const std::string Name = Argv[1];
  const auto Watch = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::atof(Argv[2])));
  std::vector<std::pair<std::string, std::string>> Processes;
  for (int I = 3; I < Argc; ++I) {
    const std::string Given = Argv[I];
    const size_t Equals = Given.find('=');
    if (Equals == std::string::npos) return 2;
    Processes.emplace_back(Given.substr(0, Equals), Given.substr(Equals + 1));
  }

  zintel::support::TolerateVanishedWindows();
  Display* Dpy = XOpenDisplay(nullptr);
  int DamageEvent = 0;
  int DamageError = 0;
  if (Dpy == nullptr || XDamageQueryExtension(Dpy, &DamageEvent, &DamageError) == 0) {
    std::fprintf(stderr, "zintel_window_pace: no display with damage reports\n");
    return 2;
  }
  Window Shown = 0;
  zintel::support::Eventually([&] { return (Shown = zintel::support::ShownWindow(Dpy, "Zintel")) != 0; },
                              zintel::support::StartDeadline);
  if (Shown == 0) {
    std::fprintf(stderr, "zintel_window_pace: the game's window never came up\n");
    return 1;
  }
  XDamageCreate(Dpy, Shown, XDamageReportRawRectangles);
  XSync(Dpy, False);

  const Clock::time_point From = Clock::now() + 1s;
  const Clock::time_point To = From + Watch;
  std::vector<Clock::time_point> Pictures;
  std::vector<double> CpuFrom(Processes.size(), -1);
  bool Started = false;
  const int Fd = ConnectionNumber(Dpy);
  for (Clock::time_point Now = Clock::now(); Now < To; Now = Clock::now()) {
    if (!Started && Now >= From) {
      for (size_t I = 0; I < Processes.size(); ++I) CpuFrom[I] = CpuSeconds(Processes[I].second);
      Started = true;
    }
    while (XPending(Dpy) > 0) {
      XEvent E;
      XNextEvent(Dpy, &E);
      if (E.type != DamageEvent + XDamageNotify) continue;
      const Clock::time_point At = Clock::now();
      // One picture may come as several rectangles; they arrive together.
      if (At >= From && (Pictures.empty() || At - Pictures.back() > 1ms)) Pictures.push_back(At);
    }
    fd_set Readable;
    FD_ZERO(&Readable);
    FD_SET(Fd, &Readable);
    timeval Wait{0, 1000};
    select(Fd + 1, &Readable, nullptr, nullptr, &Wait);
  }
  const double Wall = std::chrono::duration<double>(Clock::now() - From).count();

  std::vector<double> Intervals;
  for (size_t I = 1; I < Pictures.size(); ++I) Intervals.push_back(Ms(Pictures[I] - Pictures[I - 1]));
  if (Intervals.empty()) {
    std::fprintf(stderr, "zintel_window_pace: no pictures to measure\n");
    return 1;
  }
  const zintel::bench::IntervalSummary Pace = zintel::bench::Summarise(Intervals);
  std::printf("%s_ticks %zu ticks\n", Name.c_str(), Pace.Count);
  std::printf("%s_interval_mean_ms %.3f ms\n", Name.c_str(), Pace.Mean);
  std::printf("%s_interval_median_ms %.3f ms\n", Name.c_str(), Pace.Median);
  std::printf("%s_interval_p99_ms %.3f ms\n", Name.c_str(), Pace.P99);
  std::printf("%s_interval_max_ms %.3f ms\n", Name.c_str(), Pace.Max);
  for (size_t I = 0; I < Processes.size(); ++I) {
    const double Now = CpuSeconds(Processes[I].second);
    if (Now < 0 || CpuFrom[I] < 0) continue;
    std::printf("%s_%s_cpu_share %.1f %%\n", Name.c_str(), Processes[I].first.c_str(),
                100.0 * (Now - CpuFrom[I]) / Wall);
  }
  XCloseDisplay(Dpy);
  return 0;
}
