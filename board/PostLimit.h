#pragma once
// How many posts one address may make in a minute. The addresses are kept in memory only, and
// only for that minute.

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zintel::board {

class PostLimit {
 public:
  using Clock = std::chrono::steady_clock;
  explicit PostLimit(int PerMinute) : PerMinute(PerMinute) {}
  // Counts a post from Address at Now; false once it is one more than the minute allows.
  bool Allow(const std::string& Address, Clock::time_point Now);

 private:
  void Forget(Clock::time_point Now);
  const int PerMinute;
  std::mutex Guard;
  std::unordered_map<std::string, std::deque<Clock::time_point>> Recent;
  Clock::time_point LastSweep;
};

}  // namespace zintel::board
