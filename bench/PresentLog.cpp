#include "bench/PresentLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace zintel::bench {

namespace {
constexpr int HandOverDescriptor = 3;
// An hour of ticks at the fastest pace: no reallocation while the program is being measured.
constexpr size_t RoomFor = 360000;
}  // namespace

int64_t MonotonicNanoseconds() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<int64_t>(Now.tv_sec) * 1000000000 + Now.tv_nsec;
}

PresentLog::PresentLog() { Moments.reserve(RoomFor); }

PresentLog::~PresentLog() { HandOver(); }

void PresentLog::HandOver() {
  if (HandedOver) return;
  HandedOver = true;
  if (fcntl(HandOverDescriptor, F_GETFD) == -1) return;
  std::string Text;
  Text.reserve(Moments.size() * 20);
  for (const int64_t T : Moments) Text += std::to_string(T) + '\n';
  const char* At = Text.data();
  size_t Left = Text.size();
  while (Left > 0) {
    const ssize_t Written = write(HandOverDescriptor, At, Left);
    if (Written <= 0) break;
    At += Written;
    Left -= static_cast<size_t>(Written);
  }
  close(HandOverDescriptor);
}

}  // namespace zintel::bench
