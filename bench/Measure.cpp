// Runs one program for a given time and reports, as lines of "name value unit", how it kept its
// pace and what it cost: the intervals between the pictures it presented, the processor time
// it took over its whole life against the wall-clock time, its peak resident memory and how
// long after its start the first picture appeared. With --server, the same processor figures
// for the display server the program draws on: what the program makes the server do is paid
// for by the machine as much as the program's own work.
//
//   zintel_measure --name=NAME --seconds=S [--settle-ms=M] [--server=PID] -- PROGRAM ARGS...
//
// The program hands over its present moments through descriptor 3 (see PresentLog.h); one that
// does not (the zintel executable itself) gets only the processor and memory figures. It is
// asked to end with SIGTERM after S seconds. Intervals that start within the first M ms after
// the first picture (the window still being mapped) are left out of the pacing figures.
//
// The processor time is the program's and that of any child it waited for (the game asks a
// short-lived child which OpenGL the display has), because the machine spent it for the game.
// peak_rss_kb is the program's own high-water mark; tree_peak_rss_kb the largest of it and of
// its children's. cpu_share_steady leaves the start out: the processor time of all the
// program's threads from the end of the settling time to the stop, over that wall time.
// start_cpu_ms is the start alone: their processor time from the start to that same moment.
// server_cpu_share and server_cpu_share_steady are the server's over the same spans (the
// server serves only this program), with_server_cpu_share_steady the two together.

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Intervals.h"
#include "bench/PresentLog.h"

namespace {

using zintel::bench::IntervalSummary;
using zintel::bench::MonotonicNanoseconds;
using zintel::bench::Summarise;

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: zintel_measure --name=NAME --seconds=S [--settle-ms=M] [--server=PID] -- PROGRAM ARGS...\n");
  std::exit(2);
}

// The process's own peak resident memory so far, 0 once it is gone.
long OwnPeakKb(pid_t Pid) {
  std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
  std::string Line;
  while (std::getline(Status, Line)) {
    if (Line.rfind("VmHWM:", 0) == 0) return std::atol(Line.c_str() + 6);
  }
  return 0;
}

// Nanoseconds of processor time all the process's threads have had so far, -1 once it is gone.
int64_t ThreadsRunTime(pid_t Pid) {
  const std::string Tasks = "/proc/" + std::to_string(Pid) + "/task";
  DIR* Dir = opendir(Tasks.c_str());
  if (Dir == nullptr) return -1;
  int64_t Sum = 0;
  while (const dirent* Entry = readdir(Dir)) {
    if (Entry->d_name[0] == '.') continue;
    std::ifstream Stat(Tasks + "/" + Entry->d_name + "/schedstat");
    int64_t RunNs = 0;
    if (Stat >> RunNs) Sum += RunNs;
  }
  closedir(Dir);
  return Sum;
}

double Ms(int64_t Nanoseconds) { return static_cast<double>(Nanoseconds) / 1e6; }

}  // namespace

int main(int Argc, char** Argv) {
  std::string Name;
  double Seconds = 0;
  int64_t SettleMs = 500;
  pid_t Server = 0;
  int First = 0;
  for (int I = 1; I < Argc; ++I) {
    const std::string_view A = Argv[I];
    if (A == "--") {
      First = I + 1;
      break;
    }
    if (A.starts_with("--name="))
      Name = A.substr(7);
    else if (A.starts_with("--seconds="))
      Seconds = std::atof(Argv[I] + 10);
    else if (A.starts_with("--settle-ms="))
      SettleMs = std::atoll(Argv[I] + 12);
    else if (A.starts_with("--server="))
      Server = static_cast<pid_t>(std::atol(Argv[I] + 9));
    else
      Usage();
  }
  if (Name.empty() || Seconds <= 0 || First == 0 || First >= Argc || Server < 0) Usage();
  // The server's processor time so far, -1 without one.
  const auto ServerRunTime = [Server] { return Server > 0 ? ThreadsRunTime(Server) : -1; };

  int Pipe[2];
  if (pipe(Pipe) != 0) return 1;
  const int64_t ServerAtStart = ServerRunTime();
  const int64_t Start = MonotonicNanoseconds();
  const pid_t Child = fork();
  if (Child < 0) return 1;
  if (Child == 0) {
    dup2(Pipe[1], 3);
    if (Pipe[0] != 3) close(Pipe[0]);
    if (Pipe[1] != 3) close(Pipe[1]);
    execvp(Argv[First], Argv + First);
    std::perror(Argv[First]);
    _exit(127);
  }
  close(Pipe[1]);

  // Read while the program runs so it never blocks on a full pipe; stop it when its time is up.
  std::string Text;
  const int64_t Stop = Start + static_cast<int64_t>(Seconds * 1e9);
  bool Asked = false;
  int64_t AskedAt = 0;
  long OwnPeak = 0;
  // The steady span starts a fixed time after the start, when the window is long up.
  const int64_t SteadyFrom = Start + std::min<int64_t>(static_cast<int64_t>(Seconds * 1e9) / 3, 2000000000);
  int64_t SteadyStartAt = 0;
  int64_t SteadyStartRun = -1;
  int64_t SteadyEndAt = 0;
  int64_t SteadyEndRun = -1;
  int64_t ServerAtSteadyStart = -1;
  int64_t ServerAtSteadyEnd = -1;
  for (;;) {
    const int64_t Now = MonotonicNanoseconds();
    OwnPeak = std::max(OwnPeak, OwnPeakKb(Child));
    if (SteadyStartRun < 0 && Now >= SteadyFrom) {
      SteadyStartRun = ThreadsRunTime(Child);
      ServerAtSteadyStart = ServerRunTime();
      SteadyStartAt = MonotonicNanoseconds();
    }
    if (!Asked && Now >= Stop) {
      SteadyEndRun = ThreadsRunTime(Child);
      ServerAtSteadyEnd = ServerRunTime();
      SteadyEndAt = MonotonicNanoseconds();
      kill(Child, SIGTERM);
      Asked = true;
      AskedAt = Now;
    }
    if (Asked && Now - AskedAt > 5000000000) kill(Child, SIGKILL);  // it would not end
    const int64_t Until = Asked ? AskedAt + 6000000000 : Stop;
    pollfd P{Pipe[0], POLLIN, 0};
    const int64_t Next = SteadyStartRun < 0 ? std::min(Until, SteadyFrom) : Until;
    const int Wait = static_cast<int>(std::max<int64_t>(1, (Next - Now) / 1000000));
    if (poll(&P, 1, std::min(Wait, 100)) > 0) {
      char Buffer[65536];
      const ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer);
      if (Got == 0) break;  // the program closed its end: it has handed over or is gone
      if (Got > 0) Text.append(Buffer, static_cast<size_t>(Got));
    }
  }
  int Status = 0;
  rusage Usage{};
  wait4(Child, &Status, 0, &Usage);
  const int64_t End = MonotonicNanoseconds();
  const int64_t ServerAtEnd = ServerRunTime();
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
    std::fprintf(stderr, "zintel_measure: %s did not end cleanly (status %d)\n", Name.c_str(), Status);
    return 1;
  }

  const double CpuSeconds = static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
                            static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
  const double WallSeconds = static_cast<double>(End - Start) / 1e9;
  const char* N = Name.c_str();
  const auto Costs = [&] {
    std::printf("%s_cpu_share %.4f share\n", N, CpuSeconds / WallSeconds);
    const bool Steady = SteadyStartRun >= 0 && SteadyEndRun >= SteadyStartRun && SteadyEndAt > SteadyStartAt;
    const double SteadyNs = static_cast<double>(SteadyEndAt - SteadyStartAt);
    const double SteadyShare = Steady ? static_cast<double>(SteadyEndRun - SteadyStartRun) / SteadyNs : 0;
    if (Steady) std::printf("%s_cpu_share_steady %.4f share\n", N, SteadyShare);
    if (Steady) std::printf("%s_start_cpu_ms %.1f ms\n", N, Ms(SteadyStartRun));
    if (ServerAtStart >= 0 && ServerAtEnd >= ServerAtStart) {
      std::printf("%s_server_cpu_share %.4f share\n", N,
                  static_cast<double>(ServerAtEnd - ServerAtStart) / static_cast<double>(End - Start));
    }
    if (Steady && ServerAtSteadyStart >= 0 && ServerAtSteadyEnd >= ServerAtSteadyStart) {
      const double ServerShare = static_cast<double>(ServerAtSteadyEnd - ServerAtSteadyStart) / SteadyNs;
      std::printf("%s_server_cpu_share_steady %.4f share\n", N, ServerShare);
      std::printf("%s_with_server_cpu_share_steady %.4f share\n", N, SteadyShare + ServerShare);
    }
    std::printf("%s_peak_rss_kb %ld kB\n", N, OwnPeak);
    std::printf("%s_tree_peak_rss_kb %ld kB\n", N, Usage.ru_maxrss);
  };

  std::vector<int64_t> Moments;
  size_t At = 0;
  while (At < Text.size()) {
    const size_t Eol = Text.find('\n', At);
    Moments.push_back(std::atoll(Text.substr(At, Eol - At).c_str()));
    At = Eol == std::string::npos ? Text.size() : Eol + 1;
  }
  if (Moments.empty()) {
    Costs();
    return 0;
  }
  if (Moments.size() < 3) {
    std::fprintf(stderr, "zintel_measure: %s presented only %zu pictures\n", Name.c_str(), Moments.size());
    return 1;
  }

  std::vector<int64_t> Intervals;
  const int64_t Settled = Moments.front() + SettleMs * 1000000;
  for (size_t I = 1; I < Moments.size(); ++I) {
    if (Moments[I - 1] >= Settled) Intervals.push_back(Moments[I] - Moments[I - 1]);
  }
  if (Intervals.empty()) {
    std::fprintf(stderr, "zintel_measure: %s presented nothing after settling\n", Name.c_str());
    return 1;
  }
  const double Mean = static_cast<double>(Moments.back() - Moments.front()) / static_cast<double>(Moments.size() - 1);
  std::vector<double> IntervalsMs;
  IntervalsMs.reserve(Intervals.size());
  for (const int64_t I : Intervals) IntervalsMs.push_back(Ms(I));
  const IntervalSummary Pace = Summarise(IntervalsMs);
  std::printf("%s_frames %zu frames\n", N, Moments.size());
  std::printf("%s_interval_mean_ms %.3f ms\n", N, Mean / 1e6);
  std::printf("%s_interval_median_ms %.3f ms\n", N, Pace.Median);
  std::printf("%s_interval_p99_ms %.3f ms\n", N, Pace.P99);
  std::printf("%s_interval_max_ms %.3f ms\n", N, Pace.Max);
  Costs();
  std::printf("%s_first_frame_ms %.1f ms\n", N, Ms(Moments.front() - Start));
  return 0;
}
