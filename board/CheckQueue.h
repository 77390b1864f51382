#pragma once
// The checks of posted games, on a few threads with a bounded queue in front: a crowd of posts
// waits its turn up to the queue's length, and past it is told at once to come back.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zintel::board {

class CheckQueue {
 public:
  CheckQueue(int Workers, size_t Capacity);
  CheckQueue(const CheckQueue&) = delete;
  CheckQueue& operator=(const CheckQueue&) = delete;
  ~CheckQueue();
  // Queues Job for the next free thread; false, and Job dropped, when Capacity jobs wait already.
  bool TryPush(std::function<void()> Job);
  // Lets the jobs that run finish, drops those that wait, and joins the threads.
  void Stop();

 private:
  void Work();
  const size_t Capacity;
  std::mutex Guard;
  std::condition_variable Queued;
  std::deque<std::function<void()>> Waiting;
  bool Stopping = false;
  std::vector<std::thread> Threads;
};

}  // namespace zintel::board
