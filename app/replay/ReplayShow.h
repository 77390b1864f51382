#pragma once
// `zintel --replay FILE`: the recorded game on screen, one more source of presses for the loop.
// Before each tick it hands the window object the presses the file holds for it; the player's
// own presses it keeps for itself (P pauses and resumes the replay, Up and Down step its speed,
// PageUp and PageDown go back and on five seconds, Home and End to its start and its last tick,
// anything else is not the recorded game's) until Left or Right, from a key, a finger or a
// controller alike, takes over: the recorded presses stop and the player plays on from that very
// tick. Esc ends it as it ends a game. A file that ends, whole or not, holds the game at its last
// tick until Esc, a seek or a take-over.
//
// The file is read as it comes, a little in each pass of the loop, never waiting for it: a tick
// runs once its presses are all there, so a file that stalls holds the game at that tick while
// the window answers the player. As it is read its game is played on the side with no window,
// keeping the game as it was every TicksPerCheck ticks (every few for a game of more than
// MostMomentsKept checkpoints): any moment read so far is then that kept moment and at most as
// many ticks of the rules, played on the side and put on the window at once. A seek, and End,
// reach as far as the file has come.

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/ForwardingPlatform.h"
#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/PressSource.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayBytes.h"
#include "app/replay/ReplayReader.h"

namespace zintel {

class ReplayShow final : public PressSource {
 public:
  using Clock = std::chrono::steady_clock;
  // A speed: Ticks ticks every Every ticks of the timer; 0 ticks for as fast as the screen is drawn.
  struct Pace {
    int Ticks;
    int Every;
  };
  static constexpr Pace Speeds[] = {{1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}, {8, 1}, {0, 1}};
  static constexpr int RecordedSpeed = 2;  // 1x, where a replay starts
  // How far PageUp and PageDown go.
  static constexpr int SeekMilliseconds = 5000;
  // The most moments a replay keeps, about 47 kB each: a game of more than that many
  // checkpoints keeps one every few.
  static constexpr int64_t MostMomentsKept = 1024;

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
  // in the timer's interval on the loop's clock, Loop.
  bool BeforeTick(Form1& Form, int Count, const LoopClock& Loop) override;
  // The same on the monotonic clock.
  bool BeforeTick(Form1& Form, int Count) { return BeforeTick(Form, Count, MonotonicClock()); }
  // Pauses the replay, until P, while it plays; a game taken over pauses as any game does.
  bool Hold() override;
  // That a replay is playing or paused, at which speed, where it is and how long it is, and how
  // to take over; or that it has ended, is cut short or damaged and where; the most needed first,
  // as many lines as Room.
  std::string BandWords(int Room) const override;
  // At the ending picture the recorded game reached: that the replay ended.
  std::string EndingWords() const override;
  // A new game in the window: the recording is handed what it still lacks of the replay's.
  void LetGo(Form1& Form) override { KeepRecording(Form); }

  bool TakenOver() const { return Over; }
  bool Paused() const { return Pause; }
  const Pace& Speed() const { return Speeds[Step]; }
  // Whether the replay stands at its last tick, with nothing more to play.
  bool Ended() const { return Out; }
  // The ticks played of the recorded game, and how many it has in all, or has so far while its
  // file is still coming.
  int64_t Tick() const { return Played; }
  int64_t Length() const { return Last; }
  // Whether the file has been read whole and its moments kept to its end; ReadOnAPass is what a
  // pass of the loop does towards it.
  bool AllRead() const { return Whole && Kept.back().Played + Apart > Last; }
  void ReadOnAPass() {
    PassEnds = Clock::now() + LongestPass;
    ReadOn();
  }
  // How many moments of its game the replay keeps to seek from.
  size_t MomentsKept() const { return Kept.size(); }

  // Shows the recorded game as it was after Tick ticks (within the replay), exactly as playing
  // from its start reaches it, at once, paused or not; at the last tick, of a flood of presses
  // there, what a pass has no room for follows in the passes after it.
  void Seek(Form1& Form, int64_t Tick);

  // A recording of the game shown (--record with --replay), given before Form is loaded, hears
  // Form as the replay hands it its presses and ticks, so within each pass's share. When the
  // replay goes on, it hears the replay's game from where it stood to the moment sought; when it
  // goes back before what the recording holds, the recording begins again, empty, and hears the
  // replay's game from its start: either way from a game of its own, played on in each pass
  // before the window's game is handed anything, until it stands where the window's game does
  // and the recording hears Form again. The game taken over, played again or ended
  // (KeepRecording), what the passes have not yet played of it is handed at once, and from then
  // on it hears Form itself.
  void RecordInto(GameRecording& Into, Form1& Form);
  void KeepRecording(Form1& Form);
  // Whether the recording has heard the game shown as far as it stands.
  bool RecordingKeptUp() const { return !Behind; }

 private:
  ReplayShow(std::unique_ptr<std::streambuf> File, std::string Name);
  // Reads the replay's opening, or says in Refusal (one line, without its newline) why it cannot
  // be played.
  bool ReadOpening(std::string& Refusal);

  // The most a pass of the loop gives the replay, for handing presses over, reading the file and
  // keeping moments: the rest come in the next pass.
  static constexpr std::chrono::milliseconds LongestPass{20};
  // Where in Keys the presses recorded at Tick lie, as far as they have been read.
  std::pair<size_t, size_t> PressesAt(int64_t Tick) const;
  // Hands Into the presses recorded at the tick Into stands at, from the Handed'th on, as far as
  // they have been read and no further than the Most'th, until Until: whether every one of them
  // has been handed.
  bool HandPresses(Form1& Into, size_t& Handed, Clock::time_point Until,
                   size_t Most = std::numeric_limits<size_t>::max()) const;
  // Plays the side game on from where it stands to Tick ticks.
  void PlaySideTo(int64_t Tick);
  // As much as is left of the pass: reads the lines that have come, and plays the side game on
  // over what has been read, keeping its moments.
  void ReadOn();
  void KeepOn();
  // The recording's game, heard by the recording, as it stands before the replay goes to Tick:
  // where the window's game is, or back at its start for a recording that holds more than the
  // game up to Tick.
  void RecordTowards(Form1& Form, int64_t Tick);
  // Plays the recording's game on towards where Form stands, until Until: whether it got there,
  // and the recording hears Form again.
  bool RecordOn(Form1& Form, Clock::time_point Until);

  std::unique_ptr<std::streambuf> File;
  std::string Name;
  // The file's bytes as they come, for a replay read from a file; null for one read already.
  ReadAhead* Ahead = nullptr;
  ReplayReader Reader;
  // The recorded presses' keys, in order (a recorded Esc ends the game and is not one), and for
  // each tick that has any, the tick and where its keys start: a file of floods of presses at one
  // tick is held in two bytes a press.
  std::vector<int16_t> Keys;
  std::vector<std::pair<int64_t, size_t>> PressTicks;
  // The last tick read; once Whole, no more lines come and it is the replay's last tick. The
  // ticks before it have all their presses read.
  int64_t Last = 0;
  bool Whole = false;
  // The game with no window, and its moments every TicksPerCheck ticks from the start.
  NullPlatform SideWindow;
  Form1 Side;
  std::vector<Form1::Moment> Kept;
  int64_t Apart = TicksPerCheck;  // ticks between the moments kept
  size_t SideHanded = 0;  // the presses handed to the side game at the tick it stands at
  GameRecording* Recording = nullptr;
  // The game the recording hears while it is behind the window's, after the replay has gone back
  // or on, with no window of its own; and of the tick it stands at, the presses it has been handed.
  NullPlatform RecordedWindow;
  std::optional<Form1> Recorded;
  size_t RecordedHanded = 0;
  bool Behind = false;
  int64_t Played = 0;
  size_t Handed = 0;  // the presses handed to the window's game at Played
  Clock::time_point PassEnds;
  int Step = RecordedSpeed;
  int64_t TimerTicks = 0;
  bool Pause = false;
  bool Over = false;
  bool Out = false;
  // Gone to the last tick, and still handing its presses, as many as each pass has room for.
  bool Landing = false;
  bool GamePaused = false;  // the recorded game, by its own P
  TickPacer::Time TimerTick{};  // when the timer's tick began, on the loop's clock
};

// The window system as the recorded game had it: its clock, so the game seeds itself as it did,
// and its tick interval.
//
// Only the replayed game is: a game played again at its ending is the player's own, as the
// program started again gives, seeded from the clock at the screen's pace. A game sets its timer
// once, as it loads, after reading the clock, so the first interval set ends the replayed game's
// loading.
class RecordedClock final : public ForwardingPlatform {
 public:
  RecordedClock(Platform& Next, const ReplayHeader& Header) : ForwardingPlatform(Next), Header(Header) {}
  int SecondsSinceMidnight() const override {
    return ReplayLoaded ? ForwardingPlatform::SecondsSinceMidnight() : Header.Seed;
  }
  void SetTimerInterval(int Milliseconds) override {
    ForwardingPlatform::SetTimerInterval(ReplayLoaded ? Milliseconds : Header.Interval);
    ReplayLoaded = true;
  }

 private:
  ReplayHeader Header;
  bool ReplayLoaded = false;
};

}  // namespace zintel
