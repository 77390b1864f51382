#include "app/replay/Recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace zintel {

std::FILE* ReplayFile::OpenStream(int Descriptor) { return ::fdopen(Descriptor, "wb"); }

std::unique_ptr<ReplayFile> ReplayFile::Create(const std::string& Path, std::string& Refusal, StreamOpener Open) {
  // Made afresh or not at all: a replay never takes the place of a file that was there. Bytes
  // as they are, on every system.
  const int Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
  std::FILE* File = Descriptor < 0 ? nullptr : Open(Descriptor);
  if (File == nullptr) {
    const int Why = errno;
    // Made, but not to be written through: it goes, leaving the name free.
    if (Descriptor >= 0) {
      ::close(Descriptor);
      std::remove(Path.c_str());
    }
    Refusal = "zintel: cannot record into " + Path + ": " + std::strerror(Why);
    return nullptr;
  }
  return std::unique_ptr<ReplayFile>(new ReplayFile(Path, File));
}

ReplayFile::~ReplayFile() { Finish(); }

bool ReplayFile::Finish() {
  if (File != nullptr) {
    const bool Closed = std::fclose(File) == 0;
    File = nullptr;
    if (!Closed) Fail();
  }
  return !Broken;
}

void ReplayFile::Discard() {
  if (File != nullptr) std::fclose(File);
  File = nullptr;
  std::remove(Path.c_str());
}

bool ReplayFile::Fail() {
  if (!Broken) {
    Broken = true;
    const std::string Line = "zintel: the recording into " + Path + " has stopped: " + std::strerror(errno) +
                             "; the game plays on\n";
    std::fputs(Line.c_str(), stderr);
    std::fflush(stderr);
  }
  return false;
}

bool ReplayFile::Write(std::string_view Text) {
  if (Broken || File == nullptr) return false;
  if (std::fwrite(Text.data(), 1, Text.size(), File) != Text.size()) return Fail();
  return true;
}

bool ReplayFile::Flush() {
  if (Broken || File == nullptr) return false;
  if (std::fflush(File) != 0) return Fail();
  return true;
}

bool ReplayFile::Restart() {
  if (Broken || File == nullptr) return false;
  if (std::fflush(File) != 0 || ::ftruncate(::fileno(File), 0) != 0 || std::fseek(File, 0, SEEK_SET) != 0) {
    return Fail();
  }
  return true;
}

void Recorder::Put(std::string_view Text) {
  if (Stopped || Done) return;
  Sum = SumOf(Text, Sum);
  if (!Into.Write(Text)) Stopped = true;
}

void Recorder::PutSummed(std::string_view Word, const GameState& State) {
  Put(std::string(Word) + " " + std::to_string(Played) + " " + StateText(State) + " ");
  // The sum covers every byte before its word.
  const uint64_t Before = Sum;
  Put("sum " + SumText(Before) + "\n");
}

void Recorder::Mark() {
  if (Played == Marked) return;
  Put("played " + std::to_string(Played) + "\n");
  Marked = Played;
}

void Recorder::FlushNow() {
  if (!Stopped && !Done && !Into.Flush()) Stopped = true;
  LastFlush = Clock::now();
}

void Recorder::Loaded(int SecondsSinceMidnight, int TimerInterval) {
  if (Begun) return;
  Begun = true;
  Put(std::string(ReplayFirstLine) + std::to_string(ReplayFormatVersion) + "\n");
  Put("game " ZINTEL_VERSION "\n");
  Put("seed " + std::to_string(SecondsSinceMidnight) + "\n");
  Put("interval " + std::to_string(TimerInterval) + "\n");
  FlushNow();
}

void Recorder::KeyDown(int16_t KeyCode) {
  if (!Begun) return;
  Put(std::to_string(Played) + " " + std::to_string(KeyCode) + "\n");
}

void Recorder::Ticking(const GameState& State) {
  if (!Begun || Done) return;
  BeforeTick = State;
  MidTick = true;
}

void Recorder::Timer(const GameState& State, bool Ending) {
  if (!Begun || Done) return;
  MidTick = false;
  ++Played;
  if (Played % TicksPerCheck == 0) PutSummed("check", State);
  if (Ending) {
    Close(State);
    return;
  }
  // At least once a second, and as soon as the game is paused: a game killed outright loses no
  // more than that.
  const bool NowPaused = State.Running == False;
  if ((NowPaused && !Paused) || Clock::now() - LastFlush >= std::chrono::seconds(1)) {
    Mark();
    FlushNow();
  }
  Paused = NowPaused;
}

void Recorder::Restart() {
  if (!Stopped && !Into.Restart()) Stopped = true;
  Sum = SumOfNothing;
  Played = 0;
  Marked = 0;
  LastFlush = Clock::now();
  MidTick = false;
  Begun = false;
  Paused = false;
  Done = false;
}

void Recorder::Close(const GameState& Final) {
  if (!Begun || Done) return;
  PutSummed("end", MidTick ? BeforeTick : Final);
  FlushNow();
  Done = true;
}

}  // namespace zintel
