#pragma once
// `zintel --replay FILE`: the recorded game on screen, one more source of presses for the loop.
// Before each tick it hands the window object the presses the file holds for it; the player's
// own presses it keeps for itself (P pauses and resumes the replay, Up and Down step its speed,
// anything else is not the recorded game's) until Left or Right, from a key, a finger or a
// controller alike, takes over: the recorded presses stop and the player plays on from that very
// tick. Esc ends it as it ends a game. A file that ends, whole or cut short, holds the game at
// its last tick until Esc or a take-over.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "app/ForwardingPlatform.h"
#include "app/PressSource.h"
#include "app/replay/ReplayBytes.h"
#include "app/replay/ReplayReader.h"

namespace zintel {

class ReplayShow final : public PressSource {
 public:
  // The speeds, in ticks per tick of the timer; the last is as fast as the screen is drawn.
  static constexpr int Speeds[] = {1, 2, 4, 8, 0};

  // Reads the opening of the replay at Path; nothing, with the refusal (one line, without its
  // newline), if it is not a replay this game plays.
  static std::unique_ptr<ReplayShow> Open(const std::string& Path, std::string& Refusal);
  // The same for the bytes Read gives, read ahead of the ticks, which the messages call Name.
  static std::unique_ptr<ReplayShow> Open(ReadBytes Read, const std::string& Name, std::string& Refusal);
  // The same for a replay already read, which the messages call Name.
  static std::unique_ptr<ReplayShow> Open(std::unique_ptr<std::streambuf> Bytes, const std::string& Name,
                                          std::string& Refusal);

  const ReplayHeader& Header() const { return Reader.Header(); }
  bool Takes(int16_t KeyCode, Form1& Form) override;
  // As fast as the screen is drawn, the ticks run at one tick of the timer are as many as fit
  // in the timer's interval on Clock.
  bool BeforeTick(Form1& Form, int Count, const LoopClock& Clock) override;
  // The same on the monotonic clock.
  bool BeforeTick(Form1& Form, int Count) { return BeforeTick(Form, Count, MonotonicClock()); }
  // Pauses the replay, until P, while it plays; a game taken over pauses as any game does.
  bool Hold() override;
  // That a replay is playing, at which speed and how to take over; that it is paused; or that it
  // has ended, or is cut short and where.
  std::string BandWords() const override;

  bool TakenOver() const { return Over; }
  bool Paused() const { return Pause; }
  // Ticks per tick of the timer; 0 for as fast as the screen is drawn.
  int Speed() const { return Speeds[Step]; }
  // Whether the file has no more ticks to play.
  bool Ended() const { return Out; }

 private:
  ReplayShow(std::unique_ptr<std::streambuf> File, std::string Name)
      : File(std::move(File)), Name(std::move(Name)), Reader(*this->File) {}
  // Reads the replay's opening, or says in Refusal (one line, without its newline) why it cannot
  // be played.
  bool ReadOpening(std::string& Refusal);

  // The most a tick's presses may hold up a pass of the loop: the rest come in the next pass.
  static constexpr std::chrono::milliseconds LongestHandOver{20};

  std::unique_ptr<std::streambuf> File;
  std::string Name;
  // The file's bytes as they come, for a replay read from a file; null for one read already.
  ReadAhead* Ahead = nullptr;
  ReplayReader Reader;
  std::optional<ReplayLine> Pending;  // read, not yet due
  int64_t Played = 0;
  int Step = 0;
  bool Pause = false;
  bool Over = false;
  bool Out = false;
  TickPacer::Time TimerTick{};  // when the timer's tick began, on the loop's clock
};

// The window system as the recorded game had it: its clock, so the game seeds itself as it did,
// and its tick interval.
class RecordedClock final : public ForwardingPlatform {
 public:
  RecordedClock(Platform& Next, const ReplayHeader& Header) : ForwardingPlatform(Next), Header(Header) {}
  int SecondsSinceMidnight() const override { return Header.Seed; }
  void SetTimerInterval(int /*Milliseconds*/) override { ForwardingPlatform::SetTimerInterval(Header.Interval); }

 private:
  ReplayHeader Header;
};

}  // namespace zintel
