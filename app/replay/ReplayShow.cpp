#include "app/replay/ReplayShow.h"

#include <cerrno>
#include <cstdio>
#include <iterator>

#include "app/Form1.h"
#include "app/input/KeyCodes.h"
#include "app/replay/ReplayCheck.h"

namespace zintel {

std::unique_ptr<ReplayShow> ReplayShow::Open(const std::string& Path, std::string& Refusal) {
  ReadBytes Read = OpenForReading(Path);
  if (!Read) {
    Refusal = CannotReadLine(Path, errno);
    Refusal.pop_back();
    return nullptr;
  }
  return Open(std::move(Read), Path, Refusal);
}

std::unique_ptr<ReplayShow> ReplayShow::Open(ReadBytes Read, const std::string& Name, std::string& Refusal) {
  auto File = std::make_unique<ReadAhead>(std::move(Read));
  ReadAhead* Ahead = File.get();
  std::unique_ptr<ReplayShow> Show(new ReplayShow(std::move(File), Name));
  Show->Ahead = Ahead;
  return Show->ReadOpening(Refusal) ? std::move(Show) : nullptr;
}

std::unique_ptr<ReplayShow> ReplayShow::Open(std::unique_ptr<std::streambuf> Bytes, const std::string& Name,
                                             std::string& Refusal) {
  std::unique_ptr<ReplayShow> Show(new ReplayShow(std::move(Bytes), Name));
  return Show->ReadOpening(Refusal) ? std::move(Show) : nullptr;
}

bool ReplayShow::ReadOpening(std::string& Refusal) {
  if (Reader.ReadHeader()) return true;
  Refusal = Ahead != nullptr && Ahead->Failure() != 0 ? CannotReadLine(Name, Ahead->Failure())
                                                      : ReplayFaultLine(Name, Reader);
  Refusal.pop_back();
  return false;
}

bool ReplayShow::Takes(int16_t KeyCode, Form1& /*Form*/) {
  if (Over) return false;
  switch (KeyCode) {
    case KeyLeft:
    case KeyRight:
      // The player's first press of their own is the first of the game from here on.
      Over = true;
      return false;
    case KeyEscape:
      return false;
    case KeyP:
      Pause = !Pause;
      return true;
    case KeyUp:
      if (Step + 1 < static_cast<int>(std::size(Speeds))) ++Step;
      return true;
    case KeyDown:
      if (Step > 0) --Step;
      return true;
    default:
      return true;
  }
}

std::string ReplayShow::BandWords() const {
  if (Over) return "";
  // Short lines: the band is the labels' column, a little wider than the longest label.
  if (Out && Reader.Fault() == ReplayFault::None) return "The replay ended\nLeft, Right:\nplay on\nEsc: quit";
  if (Out) {
    return "Replay cut short\nat tick " + std::to_string(Reader.LastTick()) + "\nLeft, Right:\nplay on\nEsc: quit";
  }
  if (Pause) return "Replay paused\nP: go on\nLeft, Right:\ntake over";
  const std::string Pace = Speed() == 0 ? std::string("as fast\nas it draws") : "at " + std::to_string(Speed()) + "x";
  return "Replay " + Pace + "\nUp, Down: speed\nP: pause\nLeft, Right:\ntake over";
}

bool ReplayShow::Hold() {
  if (Over) return false;
  Pause = true;
  return true;
}

bool ReplayShow::BeforeTick(Form1& Form, int Count, const LoopClock& Clock) {
  if (Over) return Count == 0;
  if (Pause || Out) return false;
  const TickPacer::Time Now = Clock.Now();
  if (Count == 0) TimerTick = Now;
  const bool Runs = Speed() == 0 ? Count == 0 || Now - TimerTick < std::chrono::milliseconds(Header().Interval)
                                 : Count < Speed();
  if (!Runs) return false;
  // Every line up to the next tick: its presses, in order. A recorded Esc is the recorded game's
  // end, not the player's: the replay holds there. A file that is slow to come, or holds more
  // presses at one tick than a pass should take, holds the game at that tick meanwhile, and the
  // next pass goes on where this one stopped: the window answers the player all the while.
  const TickPacer::Time Began = Clock.Now();
  for (int Lines = 1;; ++Lines) {
    if (Lines % 1024 == 0 && Clock.Now() - Began >= LongestHandOver) return false;
    if (!Pending) {
      if (Ahead != nullptr && !Ahead->LineReady(ReplayReader::LongestRawLine)) return false;
      ReplayLine Line;
      if (!Reader.Next(Line)) {
        Out = true;
        if (Ahead != nullptr && Ahead->Failure() != 0) {
          // The replay ends where the file could not be read on; the game so far stays as it is.
          std::fputs(CannotReadLine(Name, Ahead->Failure()).c_str(), stderr);
        }
        return false;
      }
      Pending = Line;
    }
    if (Pending->Tick > Played) break;
    const bool Last = Pending->What == ReplayLine::Kind::End ||
                      (Pending->What == ReplayLine::Kind::Press && Pending->Key == KeyEscape);
    if (Last) {
      Out = true;
      return false;
    }
    if (Pending->What == ReplayLine::Kind::Press) Form.Form_KeyDown(Pending->Key, 0);
    Pending.reset();
  }
  ++Played;
  return true;
}

}  // namespace zintel
