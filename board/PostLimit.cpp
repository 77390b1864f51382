#include "board/PostLimit.h"

namespace zintel::board {

namespace {

constexpr std::chrono::minutes Window(1);

void DropOld(std::deque<PostLimit::Clock::time_point>& Times, PostLimit::Clock::time_point Now) {
  while (!Times.empty() && Now - Times.front() >= Window) Times.pop_front();
}

}  // namespace

bool PostLimit::Allow(const std::string& Address, Clock::time_point Now) {
  const std::lock_guard<std::mutex> Lock(Guard);
  Forget(Now);
  std::deque<Clock::time_point>& Times = Recent[Address];
  DropOld(Times, Now);
  if (static_cast<int>(Times.size()) >= PerMinute) return false;
  Times.push_back(Now);
  return true;
}

// Once a minute the addresses with nothing in the last minute go, so memory follows the
// posters of the last minute, not every address ever seen.
void PostLimit::Forget(Clock::time_point Now) {
  if (Now - LastSweep < Window) return;
  LastSweep = Now;
  for (auto It = Recent.begin(); It != Recent.end();) {
    DropOld(It->second, Now);
    It = It->second.empty() ? Recent.erase(It) : std::next(It);
  }
}

}  // namespace zintel::board
