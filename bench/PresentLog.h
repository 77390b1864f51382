#pragma once
// The moments a program under measurement put a new picture on the screen. They are kept in
// memory while it runs, so recording one costs no system call, and handed over through file
// descriptor 3 when the program ends: the measuring program opens that descriptor for it.

#include <cstdint>
#include <vector>

namespace zintel::bench {

// Nanoseconds on the monotonic clock, which every process on the machine shares.
int64_t MonotonicNanoseconds();

class PresentLog {
 public:
  PresentLog();
  PresentLog(const PresentLog&) = delete;
  PresentLog& operator=(const PresentLog&) = delete;
  ~PresentLog();

  void Presented() { Moments.push_back(MonotonicNanoseconds()); }
  // Writes the moments, one a line, to descriptor 3 if it is open; later calls write nothing.
  void HandOver();

 private:
  std::vector<int64_t> Moments;
  bool HandedOver = false;
};

}  // namespace zintel::bench
