// How long a flood of keys holds the game up: the real game (zintel_measured_game, which notes
// each picture it puts on the screen) on the X server DISPLAY names, flooded by
// zintel_key_flood with PAIRS presses and releases, then asked to end with Esc. Prints, as lines
// of "name value unit", from the moment the X server has taken the whole flood:
//   flood_PAIRS_esc_ms           until the game has ended, Esc being pressed at that moment;
//   flood_PAIRS_next_picture_ms  until its next picture;
// and flood_PAIRS_longest_gap_ms, the longest time between two pictures from the flood's start
// to the end (a game that keeps ticking shows a picture every interval).
//
//   zintel_flood_bench GAME FLOOD_CLIENT PAIRS...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/PresentLog.h"

namespace {

using zintel::bench::MonotonicNanoseconds;

pid_t Start(const std::vector<std::string>& Args, int Moments) {
  const pid_t Child = fork();
  if (Child != 0) return Child;
  if (Moments >= 0) dup2(Moments, 3);
  const int Null = open("/dev/null", O_WRONLY);
  dup2(Null, STDOUT_FILENO);
  std::vector<char*> Argv;
  Argv.reserve(Args.size() + 1);
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  execv(Argv[0], Argv.data());
  _exit(127);
}

// Whether a mapped top-level window captioned Zintel shows.
bool GameShows(Display* Server) {
  Window Root = 0;
  Window Parent = 0;
  Window* Children = nullptr;
  unsigned Count = 0;
  if (XQueryTree(Server, DefaultRootWindow(Server), &Root, &Parent, &Children, &Count) == 0) return false;
  bool Found = false;
  for (unsigned N = 0; N < Count && !Found; ++N) {
    XWindowAttributes A{};
    char* Name = nullptr;
    if (XGetWindowAttributes(Server, Children[N], &A) != 0 && A.map_state == IsViewable &&
        XFetchName(Server, Children[N], &Name) != 0 && Name != nullptr) {
      Found = std::strcmp(Name, "Zintel") == 0;
    }
    if (Name != nullptr) XFree(Name);
  }
  if (Children != nullptr) XFree(Children);
  return Found;
}

double Ms(int64_t Nanoseconds) { return static_cast<double>(Nanoseconds) / 1e6; }

bool Measure(Display* Server, const std::string& Game, const std::string& Client, const std::string& Pairs) {
  char Path[] = "/tmp/zintel-flood-bench-XXXXXX";
  const int Moments = mkstemp(Path);
  if (Moments < 0) return false;
  unlink(Path);
  const pid_t Played = Start({Game}, Moments);
  while (!GameShows(Server)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Past the first pictures, as a player would be.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const int64_t Began = MonotonicNanoseconds();
  int Code = 0;
  waitpid(Start({Client, Pairs}, -1), &Code, 0);
  if (!WIFEXITED(Code) || WEXITSTATUS(Code) != 0) {
    std::fprintf(stderr, "zintel_flood_bench: the flood client failed\n");
    kill(Played, SIGKILL);
    return false;
  }
  const int64_t Flooded = MonotonicNanoseconds();
  const KeyCode Escape = XKeysymToKeycode(Server, XK_Escape);
  XTestFakeKeyEvent(Server, Escape, True, CurrentTime);
  XTestFakeKeyEvent(Server, Escape, False, CurrentTime);
  XSync(Server, False);
  waitpid(Played, &Code, 0);
  const int64_t Ended = MonotonicNanoseconds();

  std::vector<int64_t> Shown;
  lseek(Moments, 0, SEEK_SET);
  std::ifstream Log("/proc/self/fd/" + std::to_string(Moments));
  for (int64_t At = 0; Log >> At;) Shown.push_back(At);
  close(Moments);
  const auto Next = std::find_if(Shown.begin(), Shown.end(), [&](int64_t At) { return At > Flooded; });
  int64_t Gap = 0;
  int64_t Last = Began;
  for (const int64_t At : Shown) {
    if (At < Began) continue;
    Gap = std::max(Gap, At - Last);
    Last = At;
  }
  Gap = std::max(Gap, Ended - Last);
  std::printf("flood_%s_esc_ms %.1f ms\n", Pairs.c_str(), Ms(Ended - Flooded));
  if (Next != Shown.end()) std::printf("flood_%s_next_picture_ms %.1f ms\n", Pairs.c_str(), Ms(*Next - Flooded));
  std::printf("flood_%s_longest_gap_ms %.1f ms\n", Pairs.c_str(), Ms(Gap));
  return Next != Shown.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: zintel_flood_bench GAME FLOOD_CLIENT PAIRS...\n", stderr);
    return 2;
  }
  Display* Server = XOpenDisplay(nullptr);
  if (Server == nullptr) {
    std::fputs("zintel_flood_bench: no X server\n", stderr);
    return 1;
  }
  bool Measured = true;
  for (int N = 3; N < argc; ++N) Measured = Measure(Server, argv[1], argv[2], argv[N]) && Measured;
  XCloseDisplay(Server);
  return Measured ? 0 : 1;
}
