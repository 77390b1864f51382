#pragma once
// The board's HTTP/1.1 front: reads each request whole within a deadline and hands it to the
// API. A client that sends slowly, stops half-way, sends too much or sends nonsense loses its
// connection, not the board's time: every connection has a deadline, and there are only so many.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "board/BoardApi.h"

namespace zintel::board {

struct FrontLimits {
  std::chrono::milliseconds Whole{10000};  // to send a whole request, or to take a whole answer
  size_t Connections = 1024;               // open at once; more are closed as they come
  size_t Header = 16 * 1024;
  size_t Bodies = 256 * 1024 * 1024;       // held at once, counting a body as long as it says it is
};

class HttpFront {
 public:
  HttpFront(BoardApi& Api, FrontLimits Limits);
  ~HttpFront();
  // Listens on Host:Port (0: a free port) and says the port. Throws std::runtime_error.
  unsigned short Listen(const std::string& Host, unsigned short Port);
  // Serves on Threads threads until Stop, SIGINT or SIGTERM.
  void Run(int Threads);
  void Stop();

 private:
  struct Inside;
  std::unique_ptr<Inside> In;
};

}  // namespace zintel::board
