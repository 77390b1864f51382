#pragma once
// The real zintel executable, started as a player would start it, with only the environment a
// test gives it, and its standard output and error kept for the test to read.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zintel::e2e {

class GameProcess {
 public:
  // Environment entries are "NAME=value"; nothing else is passed on but the sanitizers' options.
  // It runs as the test's own user.
  explicit GameProcess(const std::vector<std::string>& Environment);
  // Another build of the game, such as the posed one, with its arguments.
  GameProcess(const std::vector<std::string>& Environment, const std::string& Binary,
              const std::vector<std::string>& Arguments);
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess();

  void Signal(int Number) const;
  pid_t Pid() const { return Child; }
  // The exit status once the game has ended by itself within Timeout; nothing if it did not
  // end, or was ended by a signal (Signalled then tells which).
  std::optional<int> WaitForExit(std::chrono::milliseconds Timeout);
  bool Running();
  int Signalled() const { return TermSignal; }
  // What the game wrote on standard error, complete once it has ended.
  std::string ErrorOutput();
  // What it wrote on standard output, complete once it has ended.
  std::string Output();

 private:
  // Takes in whatever the game has written so far: it never waits on a full pipe.
  void Drain();

  pid_t Child = -1;
  int ErrorPipe = -1;
  int OutputPipe = -1;
  bool Ended = false;
  int ExitCode = 0;
  int TermSignal = 0;
  std::string Errors;
  std::string Said;
};

}  // namespace zintel::e2e
