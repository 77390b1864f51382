#pragma once
// Reads the system calls strace noted for the game and each process it made, and says which of
// them go beyond what the game may touch: its display connection (and the desktop session's
// bus, which the window system joins), its libraries (and the files
// those libraries read to set themselves up), its font, and the input devices and the kernel's
// announcements of them, where the game finds its controllers. Everything else is a breach:
// another socket, a file written or changed, a program started, a file read that is neither.

#include <string>
#include <vector>

namespace zintel::faults {

struct SurfaceRules {
  std::string Binary;   // the game's executable, as started
  std::string Home;     // the HOME it was given
  std::string XSocket;  // the display's socket, e.g. /tmp/.X11-unix/X7
  // The desktop session's message bus, which SDL joins when it starts (nothing turns that
  // off); like the display it is the desktop's own, on this machine. Empty for none.
  std::string SessionBus;
};

struct Breach {
  std::string What;  // "writes", "connects to", ...
  std::string Where;
  int Process = 0;  // 0: the game itself; otherwise the how-manyth of its other processes
  friend bool operator==(const Breach&, const Breach&) = default;
};

// One strace line, without the pid; nothing if the line is within bounds or not a call.
std::vector<Breach> BreachesIn(const std::string& Line, const SurfaceRules& Rules, int Process);

// Every breach in the trace files strace -ff wrote, named Prefix.PID; the game is the first
// process. Each breach is named once.
std::vector<Breach> BreachesInTrace(const std::string& Prefix, const SurfaceRules& Rules, int* Processes = nullptr,
                                    long* Calls = nullptr);

std::string Describe(const std::vector<Breach>& Breaches);

}  // namespace zintel::faults
