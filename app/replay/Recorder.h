#pragma once
// `zintel --record FILE`: keeps the game being played as a replay (ReplayFormat.h), written as
// it goes. It listens to the window object (FormListener), so it keeps every press the game is
// handed, from keys, fingers, controllers or a replay alike, and nothing the game never hears
// (the window's own keys). A recording holds one game: it closes at the game's ending, or when
// the game ends otherwise (Close).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/Form1.h"
#include "app/replay/ReplayFormat.h"

namespace zintel {

// Where a recording goes.
class ReplaySink {
 public:
  ReplaySink() = default;
  ReplaySink(const ReplaySink&) = delete;
  ReplaySink& operator=(const ReplaySink&) = delete;
  virtual ~ReplaySink() = default;
  // False once anything has failed to be kept; the recording then stops.
  virtual bool Write(std::string_view Text) = 0;
  virtual bool Flush() = 0;
  // Lets go of everything written so far, to be written afresh; false if it cannot.
  virtual bool Restart() = 0;
};

// A new file that no other has been: an existing one is never overwritten.
class ReplayFile final : public ReplaySink {
 public:
  // The stream the recording is written through, made from the new file's descriptor, as
  // fdopen makes it: nothing, with errno set, where it cannot be.
  using StreamOpener = std::FILE* (*)(int Descriptor);
  static std::FILE* OpenStream(int Descriptor);

  // Opens it, or says in Refusal (one line, without its newline) why it cannot be made: then
  // nothing of it is left, neither the file nor its descriptor.
  static std::unique_ptr<ReplayFile> Create(const std::string& Path, std::string& Refusal,
                                            StreamOpener Open = OpenStream);
  ~ReplayFile() override;

  bool Write(std::string_view Text) override;
  bool Flush() override;
  // Empties the file in place: the name stays the one the player gave.
  bool Restart() override;
  // Closes the file, if it is still open; false if anything of it failed to be kept, closing
  // included: the game then ends with status 1.
  bool Finish();
  // Closes and removes the file, for a game that never started.
  void Discard();

 private:
  ReplayFile(std::string Path, std::FILE* File) : Path(std::move(Path)), File(File) {}
  // Says at once, on one line, that the recording has stopped and why.
  bool Fail();

  std::string Path;
  std::FILE* File;
  bool Broken = false;
};

// The recording kept in memory, for a page, which stores nothing itself.
class ReplayText final : public ReplaySink {
 public:
  bool Write(std::string_view More) override {
    Text += More;
    return true;
  }
  bool Flush() override { return true; }
  bool Restart() override {
    Text.clear();
    return true;
  }
  std::string Text;
};

// A recording a replay watched hands its game to (ReplayShow::RecordInto): it hears the window's
// game as the replay plays it, and begins again, empty, when the replay has gone back or on.
class GameRecording : public FormListener {
 public:
  // Lets go of everything kept so far: what it hears next is a game from its start.
  virtual void Restart() = 0;
};

class Recorder final : public GameRecording {
 public:
  explicit Recorder(ReplaySink& Into) : Into(Into) {}

  void Loaded(int SecondsSinceMidnight, int TimerInterval) override;
  void KeyDown(int16_t KeyCode) override;
  void Ticking(const GameState& State) override;
  void Timer(const GameState& State, bool Ending) override;
  // As a recording made afresh into the same place, emptied; one whose writes have failed stays
  // stopped.
  void Restart() override;

  // The recording closes: its last line, with the state the game ended in (or, in the middle of
  // a tick, the state the tick started from), and everything flushed. Nothing is kept after it;
  // a second call does nothing.
  void Close(const GameState& Final);
  bool Closed() const { return Done; }
  // Whether the game has begun: a recording that has not holds nothing of it.
  bool Started() const { return Begun; }
  // Whether the game is still being kept: not closed, and no write has failed.
  bool Keeps() const { return !Done && !Stopped; }

 private:
  using Clock = std::chrono::steady_clock;
  void Put(std::string_view Text);
  // The state after the ticks played, on a line of its own with its sum.
  void PutSummed(std::string_view Word, const GameState& State);
  // Says how far the game has gone: a file cut off after it plays back to here.
  void Mark();
  void FlushNow();

  ReplaySink& Into;
  uint64_t Sum = SumOfNothing;
  int64_t Played = 0;
  int64_t Marked = 0;  // the ticks the last "played" line said
  Clock::time_point LastFlush = Clock::now();
  GameState BeforeTick;  // as the tick being played found it
  bool MidTick = false;
  bool Begun = false;
  bool Paused = false;
  bool Done = false;
  bool Stopped = false;  // a write failed
};

}  // namespace zintel
