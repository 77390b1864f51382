#include "board/CheckQueue.h"

#include <algorithm>

namespace zintel::board {

CheckQueue::CheckQueue(int Workers, size_t Capacity) : Capacity(Capacity) {
  for (int I = 0; I < std::max(Workers, 1); ++I) Threads.emplace_back([this] { Work(); });
}

CheckQueue::~CheckQueue() { Stop(); }

bool CheckQueue::TryPush(std::function<void()> Job) {
  {
    const std::lock_guard<std::mutex> Lock(Guard);
    if (Stopping || Waiting.size() >= Capacity) return false;
    Waiting.push_back(std::move(Job));
  }
  Queued.notify_one();
  return true;
}

void CheckQueue::Stop() {
  {
    const std::lock_guard<std::mutex> Lock(Guard);
    Stopping = true;
    Waiting.clear();
  }
  Queued.notify_all();
  for (std::thread& T : Threads) {
    if (T.joinable()) T.join();
  }
}

void CheckQueue::Work() {
  for (;;) {
    std::function<void()> Job;
    {
      std::unique_lock<std::mutex> Lock(Guard);
      Queued.wait(Lock, [this] { return Stopping || !Waiting.empty(); });
      if (Stopping) return;
      Job = std::move(Waiting.front());
      Waiting.pop_front();
    }
    Job();
  }
}

}  // namespace zintel::board
