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
// The whole file is read as the replay opens, and its game played once with no window, keeping
// the game as it was every TicksPerCheck ticks (every few for a game of more than
// MostMomentsKept checkpoints): any moment is then that kept moment and at most as many ticks of
// the rules, played on the side and put on the window at once.

#include <chrono>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/ForwardingPlatform.h"
#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/PressSource.h"
#include "app/replay/ReplayReader.h"

namespace zintel {

class ReplayShow final : public PressSource {
 public:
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

  // Reads the replay at Path; nothing, with the refusal (one line, without its newline), if it is
  // not a replay this game plays.
  static std::unique_ptr<ReplayShow> Open(const std::string& Path, std::string& Refusal);
  // The same for a replay already read, which the messages call Name.
  static std::unique_ptr<ReplayShow> Open(std::unique_ptr<std::streambuf> Bytes, const std::string& Name,
                                          std::string& Refusal);

  const ReplayHeader& Header() const { return Reader.Header(); }
  bool Takes(int16_t KeyCode, Form1& Form) override;
  bool BeforeTick(Form1& Form, int Count) override;
  // That a replay is playing or paused, at which speed, where it is and how long it is, and how
  // to take over; or that it has ended, is cut short or damaged and where; the most needed first,
  // as many lines as Room.
  std::string BandWords(int Room) const override;
  // At the ending picture the recorded game reached: that the replay ended.
  std::string EndingWords() const override;

  bool TakenOver() const { return Over; }
  bool Paused() const { return Pause; }
  const Pace& Speed() const { return Speeds[Step]; }
  // Whether the replay stands at its last tick, with nothing more to play.
  bool Ended() const { return Out; }
  // The ticks played of the recorded game, and how many it has in all.
  int64_t Tick() const { return Played; }
  int64_t Length() const { return Last; }
  // How many moments of its game the replay keeps to seek from.
  size_t MomentsKept() const { return Kept.size(); }

  // Shows the recorded game as it was after Tick ticks (within the replay), exactly as playing
  // from its start reaches it, at once, paused or not.
  void Seek(Form1& Form, int64_t Tick);

  // A recording of the game shown (--record with --replay) hears nothing while the replay plays,
  // which may go back and on: it is given the replay's game as far as it has been watched when
  // it is taken over or ends (KeepRecording), and from then on hears Form itself.
  void RecordInto(FormListener& Into) { Recording = &Into; }
  void KeepRecording(Form1& Form);

 private:
  explicit ReplayShow(std::unique_ptr<std::streambuf> File);
  // Reads every line after the opening and plays the game once, keeping its moments.
  void ReadWhole();
  // Hands Into the presses recorded at the tick Into stands at.
  void HandPresses(Form1& Into) const;
  // Plays the side game on from where it stands to Tick ticks.
  void PlaySideTo(int64_t Tick);

  std::unique_ptr<std::streambuf> File;
  ReplayReader Reader;
  // The recorded presses' keys, in order (a recorded Esc ends the game and is not one), and for
  // each tick that has any, the tick and where its keys start: a file of floods of presses at one
  // tick is held in two bytes a press.
  std::vector<int16_t> Keys;
  std::vector<std::pair<int64_t, size_t>> PressTicks;
  int64_t Last = 0;
  // The game with no window, and its moments every TicksPerCheck ticks from the start.
  NullPlatform SideWindow;
  Form1 Side;
  std::vector<Form1::Moment> Kept;
  int64_t Apart = TicksPerCheck;  // ticks between the moments kept
  FormListener* Recording = nullptr;
  int64_t Played = 0;
  int Step = RecordedSpeed;
  int64_t TimerTicks = 0;
  bool Pause = false;
  bool Over = false;
  bool Out = false;
  bool GamePaused = false;  // the recorded game, by its own P
  std::chrono::steady_clock::time_point TimerTick;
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
