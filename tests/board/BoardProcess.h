#pragma once
// A zintel-board process for a test: started with the options given and a free port, killed
// however the test asks, and waited for.

#include <string>
#include <sys/types.h>
#include <vector>

namespace zintel::board::testing {

class BoardProcess {
 public:
  // Starts the board and waits up to a minute for it to say its address. Fails the test
  // (an exception) where it does not.
  explicit BoardProcess(const std::vector<std::string>& Options);
  BoardProcess(const BoardProcess&) = delete;
  BoardProcess& operator=(const BoardProcess&) = delete;
  ~BoardProcess();
  unsigned short Port() const { return Listening; }
  // Sends Signal and waits for the process to end.
  void Kill(int Signal);

 private:
  pid_t Pid = -1;
  unsigned short Listening = 0;
};

}  // namespace zintel::board::testing
