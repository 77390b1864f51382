// Long play of the real game under a storm of keys: starts the game on the display DISPLAY names,
// watches every picture it puts on the screen (through the X server's damage reports), presses
// about a thousand keys a second through XTest, samples the game's resident memory, and at the
// end presses Esc in the middle of the storm and times how long the game takes to go.
//
//   zintel_storm GAME SECONDS [KEYS_PER_SECOND]
//
// Prints the pace without keys and under the storm, the memory at the start and the end, and the
// time Esc took; ends with status 1 if the pace under the storm misses the game's pacing targets
// (median within 1 % of the interval, p99 at most 1 ms over it, or over the calm p99 where the
// machine is too busy for that) by more than 5 %, the memory grows, or Esc takes a second or more.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/NamedWindow.h"
#include "tests/support/Waiting.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

long ResidentKb(pid_t Game) {
  std::ifstream Proc("/proc/" + std::to_string(Game) + "/status");
  std::string Line;
  while (std::getline(Proc, Line)) {
    if (Line.rfind("VmRSS:", 0) == 0) return std::stol(Line.substr(6));
  }
  return -1;
}

struct Pace {
  size_t Ticks = 0;
  double Mean = 0;
  double Median = 0;
  double P99 = 0;
  double Max = 0;
};

Pace PaceOf(const std::vector<Clock::time_point>& Pictures, Clock::time_point From, Clock::time_point To) {
  std::vector<double> Intervals;
  for (size_t I = 1; I < Pictures.size(); ++I) {
    if (Pictures[I - 1] >= From && Pictures[I] <= To) Intervals.push_back(Ms(Pictures[I] - Pictures[I - 1]));
  }
  Pace P;
  if (Intervals.empty()) return P;
  P.Ticks = Intervals.size();
  double Sum = 0;
  for (const double V : Intervals) Sum += V;
  P.Mean = Sum / static_cast<double>(Intervals.size());
  std::sort(Intervals.begin(), Intervals.end());
  P.Median = Intervals[Intervals.size() / 2];
  P.P99 = Intervals[std::min(Intervals.size() - 1,
                             static_cast<size_t>(std::ceil(0.99 * static_cast<double>(Intervals.size()))) - 1)];
  P.Max = Intervals.back();
  return P;
}

// Presses keys at the given rate from its own connection until told to stop: mostly the arrows,
// and any other key but the three that pause, switch gravity or end the game.
class Storm {
 public:
  Storm(const char* DisplayName, int PerSecond) : Dpy(XOpenDisplay(DisplayName)), PerSecond(PerSecond) {
    if (Dpy == nullptr) throw std::runtime_error("the storm cannot open the display");
    for (const KeySym Sym :
         {XK_Left, XK_Right, XK_Left,   XK_Right, XK_Left, XK_Right, XK_Up,      XK_Down,      XK_a, XK_z,
          XK_1,    XK_space, XK_Return, XK_Tab,   XK_F1,   XK_F12,   XK_Shift_L, XK_Control_L, XK_q, XK_x}) {
      Codes.push_back(XKeysymToKeycode(Dpy, Sym));
    }
    Escape = XKeysymToKeycode(Dpy, XK_Escape);
  }
  ~Storm() { XCloseDisplay(Dpy); }

  void Run(const std::atomic<bool>& Going, const std::atomic<bool>& PressEscape,
           std::atomic<Clock::time_point::rep>& EscapeAt) {
    std::mt19937 Rnd(12345);
    const auto Period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / PerSecond));
    Clock::time_point Next = Clock::now();
    bool EscapeSent = false;
    while (Going) {
      if (PressEscape && !EscapeSent) {
        XTestFakeKeyEvent(Dpy, Escape, True, CurrentTime);
        XTestFakeKeyEvent(Dpy, Escape, False, CurrentTime);
        XSync(Dpy, False);
        EscapeAt = Clock::now().time_since_epoch().count();
        EscapeSent = true;
      }
      const unsigned Code = Codes[Rnd() % Codes.size()];
      XTestFakeKeyEvent(Dpy, Code, True, CurrentTime);
      XTestFakeKeyEvent(Dpy, Code, False, CurrentTime);
      if (++Sent % 50 == 0) {
        if (XSync(Dpy, False) == 0) break;
      } else {
        XFlush(Dpy);
      }
      Next += Period;
      const auto Now = Clock::now();
      if (Next > Now) {
        std::this_thread::sleep_until(Next);
      } else if (Now - Next > 100ms) {
        Next = Now;  // fell far behind: carry on from now rather than burst
      }
    }
    XSync(Dpy, False);
  }

  long Sent = 0;

 private:
  Display* Dpy;
  int PerSecond;
  std::vector<unsigned> Codes;
  unsigned Escape = 0;
};

int Soak(int Argc, char** Argv) {
  if (Argc < 3) {
    std::fprintf(stderr, "usage: zintel_storm GAME SECONDS [KEYS_PER_SECOND]\n");
    return 2;
  }
  const char* Game = Argv[1];
  const double StormSeconds = std::atof(Argv[2]);
  const int PerSecond = Argc > 3 ? std::atoi(Argv[3]) : 1000;
  const char* DisplayName = std::getenv("DISPLAY");
  constexpr auto Quiet = 20s;  // the pace before the storm, to compare with
  constexpr auto Settle = 2s;  // the first moments of the window are left out

  // Windows come and go while the storm looks through them: one already gone is no reason to stop.
  zintel::support::TolerateVanishedWindows();
  Display* Watch = XOpenDisplay(DisplayName);
  if (Watch == nullptr) {
    std::fprintf(stderr, "zintel_storm: cannot open the display\n");
    return 2;
  }
  const int ScreenWidth = DisplayWidth(Watch, DefaultScreen(Watch));
  const double Interval = ScreenWidth == 640 ? 10 : ScreenWidth >= 1024 ? 16 : 12;
  int DamageEvent = 0;
  int DamageError = 0;
  if (XDamageQueryExtension(Watch, &DamageEvent, &DamageError) == 0) {
    std::fprintf(stderr, "zintel_storm: the display reports no damage\n");
    return 2;
  }

  const pid_t Child = fork();
  if (Child == 0) {
    execl(Game, "zintel", static_cast<char*>(nullptr));
    _exit(127);
  }

  Window Shown = 0;
  zintel::support::Eventually([&] { return (Shown = zintel::support::ShownWindow(Watch, "Zintel")) != 0; },
                              zintel::support::StartDeadline);
  if (Shown == 0) {
    std::fprintf(stderr, "zintel_storm: the game's window never came up\n");
    kill(Child, SIGKILL);
    return 1;
  }
  XDamageCreate(Watch, Shown, XDamageReportRawRectangles);
  XSync(Watch, False);

  std::atomic<bool> Going{true};
  std::atomic<bool> PressEscape{false};
  std::atomic<Clock::time_point::rep> EscapeAt{0};
  std::vector<Clock::time_point> Pictures;
  std::vector<long> Resident;
  const Clock::time_point Start = Clock::now();
  const Clock::time_point StormFrom = Start + Settle + Quiet;
  const Clock::time_point StormTo =
      StormFrom + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(StormSeconds));
  Clock::time_point NextSample = Start + Settle;
  std::thread Keys;
  std::unique_ptr<Storm> Keyboard;
  int Ended = 0;
  bool Exited = false;
  Clock::time_point ExitedAt;

  const int Fd = ConnectionNumber(Watch);
  while (!Exited) {
    const Clock::time_point Now = Clock::now();
    if (Keyboard == nullptr && Now >= StormFrom) {
      Keyboard = std::make_unique<Storm>(DisplayName, PerSecond);
      Keys = std::thread([&] { Keyboard->Run(Going, PressEscape, EscapeAt); });
    }
    if (Now >= StormTo) PressEscape = true;
    if (Now >= NextSample) {
      Resident.push_back(ResidentKb(Child));
      NextSample += 1s;
    }
    while (XPending(Watch) > 0) {
      XEvent E;
      XNextEvent(Watch, &E);
      if (E.type == DamageEvent + XDamageNotify) {
        const Clock::time_point At = Clock::now();
        // One picture may come as several rectangles; they arrive together.
        if (Pictures.empty() || At - Pictures.back() > 1ms) Pictures.push_back(At);
      }
    }
    fd_set Readable;
    FD_ZERO(&Readable);
    FD_SET(Fd, &Readable);
    timeval Wait{0, 1000};
    select(Fd + 1, &Readable, nullptr, nullptr, &Wait);
    if (waitpid(Child, &Ended, WNOHANG) == Child) {
      Exited = true;
      ExitedAt = Clock::now();
    }
    if (Now > StormTo + 30s) {
      std::fprintf(stderr, "zintel_storm: Esc did not end the game\n");
      kill(Child, SIGKILL);
      waitpid(Child, &Ended, 0);
      break;
    }
  }
  Going = false;
  if (Keys.joinable()) Keys.join();
  const long Sent = Keyboard != nullptr ? Keyboard->Sent : 0;
  Keyboard.reset();

  const Pace Calm = PaceOf(Pictures, Start + Settle, StormFrom);
  const Pace Stormy = PaceOf(Pictures, StormFrom + 1s, StormTo);
  const double StormLength = std::chrono::duration<double>(StormTo - StormFrom).count();
  std::printf("screen %d px wide: the game ticks every %.0f ms\n", ScreenWidth, Interval);
  std::printf("without keys: %zu ticks, mean %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n", Calm.Ticks,
              Calm.Mean, Calm.Median, Calm.P99, Calm.Max);
  std::printf(
      "under the storm: %ld keys in %.0f s (%.0f a second), %zu ticks, mean %.3f ms, median %.3f ms, "
      "p99 %.3f ms, max %.3f ms\n",
      Sent, StormLength, static_cast<double>(Sent) / StormLength, Stormy.Ticks, Stormy.Mean, Stormy.Median, Stormy.P99,
      Stormy.Max);

  bool Good = Exited && WIFEXITED(Ended) && WEXITSTATUS(Ended) == 0;
  if (!Good) std::printf("FAIL: the game did not end with status 0\n");
  if (Exited && EscapeAt != 0) {
    const double EscapeMs = Ms(ExitedAt - Clock::time_point(Clock::duration(EscapeAt.load())));
    std::printf("Esc during the storm: the game was gone %.1f ms later\n", EscapeMs);
    if (EscapeMs >= 1000) {
      std::printf("FAIL: Esc took a second or more\n");
      Good = false;
    }
  }
  // Memory: the first minute's peak against the last minute's.
  if (Resident.size() >= 120) {
    const long First = *std::max_element(Resident.begin(), Resident.begin() + 60);
    const long Last = *std::max_element(Resident.end() - 60, Resident.end());
    std::printf("resident memory: %ld kB in the first minute, %ld kB in the last (samples %zu, start %ld, end %ld)\n",
                First, Last, Resident.size(), Resident.front(), Resident.back());
    if (Last > First + 1024) {
      std::printf("FAIL: the game's memory grew by %ld kB\n", Last - First);
      Good = false;
    }
  } else {
    std::printf("resident memory: start %ld kB, end %ld kB (too short a run to judge)\n",
                Resident.empty() ? -1 : Resident.front(), Resident.empty() ? -1 : Resident.back());
  }
  // The pace the game is held to on an idle machine, with 5 % to spare under the storm: the median
  // within 1 % of the interval and the 99th percentile at most a millisecond over it.
  if (Stormy.Ticks == 0 || std::abs(Stormy.Median - Interval) > 1.05 * 0.01 * Interval) {
    std::printf("FAIL: the storm's median interval %.3f ms is off %.0f ms\n", Stormy.Median, Interval);
    Good = false;
  }
  // On a busy machine the calm pace already misses the idle target; then the storm may not make
  // it more than 5 % worse than the calm minutes before it.
  const double P99Limit = 1.05 * std::max(Interval + 1, Calm.P99);
  if (Stormy.P99 > P99Limit) {
    std::printf("FAIL: the storm's p99 interval %.3f ms is over %.3f ms\n", Stormy.P99, P99Limit);
    Good = false;
  }
  if (std::abs(Stormy.Mean - Interval) > 0.05 * Interval) {
    std::printf("FAIL: the storm's mean interval %.3f ms is more than 5 %% off %.0f ms\n", Stormy.Mean, Interval);
    Good = false;
  }
  if (static_cast<double>(Sent) < 0.9 * PerSecond * StormLength) {
    std::printf("FAIL: the storm fell short: %ld keys\n", Sent);
    Good = false;
  }
  XCloseDisplay(Watch);
  std::printf(Good ? "storm: passed\n" : "storm: FAILED\n");
  return Good ? 0 : 1;
}

}  // namespace

int main(int Argc, char** Argv) {
  try {
    return Soak(Argc, Argv);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_storm: %s\n", E.what());
    return 2;
  }
}
