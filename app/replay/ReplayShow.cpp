#include "app/replay/ReplayShow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <limits>

#include "app/PlayedTime.h"
#include "app/input/KeyCodes.h"
#include "app/replay/ReplayCheck.h"
#include "assets/Pictures.h"

namespace zintel {

namespace {

// The screen width the game gives each interval, so the side game's window object picks the
// recorded interval as the recorded game's did.
int ScreenWidthFor(int Interval) {
  if (Interval == 10) return 9600;
  if (Interval == 16) return 15360;
  return 12000;
}

std::string PlayingWords(const ReplayShow::Pace& Speed) {
  if (Speed.Ticks == 0) return "Replay, fastest";
  if (Speed.Every > 1) return "Replay at 1/" + std::to_string(Speed.Every) + "x";
  return "Replay at " + std::to_string(Speed.Ticks) + "x";
}

}  // namespace

ReplayShow::ReplayShow(std::unique_ptr<std::streambuf> Bytes, std::string Name)
    : File(std::move(Bytes)), Name(std::move(Name)), Reader(*File), Side(SideWindow, LoadPictures()) {}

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
  if (!Reader.ReadHeader()) {
    Refusal = Ahead != nullptr && Ahead->Failure() != 0 ? CannotReadLine(Name, Ahead->Failure())
                                                        : ReplayFaultLine(Name, Reader);
    Refusal.pop_back();
    return false;
  }
  SideWindow.ScreenW = ScreenWidthFor(Header().Interval);
  SideWindow.Clock = Header().Seed;
  Side.Form_Load();
  Kept.push_back(Side.Now());
  return true;
}

void ReplayShow::ReadOn() {
  // The lines that have come, a thousand at least however short the pass: a file that is slow to
  // come, or larger than a pass can read, is read on in the next.
  ReplayLine Line;
  for (int Lines = 1; !Whole; ++Lines) {
    if (Lines % 1024 == 0 && Clock::now() >= PassEnds) break;
    if (Ahead != nullptr && !Ahead->LineReady(ReplayReader::LongestRawLine)) break;
    if (!Reader.Next(Line)) {
      // A file that is not whole plays as far as it goes.
      Whole = true;
      Last = Reader.LastTick();
      if (Ahead != nullptr && Ahead->Failure() != 0) {
        // The replay ends where the file could not be read on; the game so far stays as it is.
        std::fputs(CannotReadLine(Name, Ahead->Failure()).c_str(), stderr);
      }
      break;
    }
    Last = Line.Tick;
    // A recorded Esc is the recorded game's end, not the player's: the replay holds there.
    Whole = Line.What == ReplayLine::Kind::End || (Line.What == ReplayLine::Kind::Press && Line.Key == KeyEscape);
    if (!Whole && Line.What == ReplayLine::Kind::Press) {
      if (PressTicks.empty() || PressTicks.back().first != Line.Tick) PressTicks.emplace_back(Line.Tick, Keys.size());
      Keys.push_back(Line.Key);
    }
  }
  KeepOn();
}

void ReplayShow::KeepOn() {
  // A moment every checkpoint's worth of ticks; when that would keep more than MostMomentsKept,
  // every other one is let go and they are kept twice as far apart from then on, so the moments
  // kept stay within MostMomentsKept whatever the file says.
  for (bool First = true;; First = false) {
    const int64_t Next = Kept.back().Played + Apart;
    // The side game runs only the ticks whose presses have all been read.
    if (Next > Last) return;
    // A seek may have taken the side game elsewhere.
    if (Side.Ticks() < Kept.back().Played || Side.Ticks() > Next) {
      Side.GoTo(Kept.back());
      SideHanded = 0;
    }
    if (Side.Ticks() == Next) {
      if (Kept.size() == static_cast<size_t>(MostMomentsKept)) {
        for (size_t I = 1; 2 * I < Kept.size(); ++I) Kept[I] = std::move(Kept[2 * I]);
        Kept.resize(Kept.size() / 2);
        Apart *= 2;
      }
      Kept.push_back(Side.Now());
      continue;
    }
    if (!First && Clock::now() >= PassEnds) return;
    if (!HandPresses(Side, SideHanded, PassEnds)) return;
    Side.Timer1_Timer();
    SideHanded = 0;
  }
}

std::pair<size_t, size_t> ReplayShow::PressesAt(int64_t Tick) const {
  const auto Due = std::lower_bound(PressTicks.begin(), PressTicks.end(), Tick,
                                    [](const std::pair<int64_t, size_t>& P, int64_t At) { return P.first < At; });
  if (Due == PressTicks.end() || Due->first != Tick) return {Keys.size(), Keys.size()};
  return {Due->second, Due + 1 == PressTicks.end() ? Keys.size() : (Due + 1)->second};
}

bool ReplayShow::HandPresses(Form1& Into, size_t& Handed, Clock::time_point Until, size_t Most) const {
  const auto [From, Due] = PressesAt(Into.Ticks());
  const size_t To = From + std::min(Due - From, Most);
  for (size_t Key = From + Handed, N = 1; Key < To; ++Key, ++Handed, ++N) {
    if (N % 1024 == 0 && Clock::now() >= Until) return false;
    Into.Form_KeyDown(Keys[Key], 0);
  }
  return true;
}

void ReplayShow::PlaySideTo(int64_t Tick) {
  while (Side.Ticks() < Tick) {
    HandPresses(Side, SideHanded, Clock::time_point::max());
    Side.Timer1_Timer();
    SideHanded = 0;
  }
}

void ReplayShow::Seek(Form1& Form, int64_t Tick) {
  Tick = std::clamp<int64_t>(Tick, 0, Last);
  if (Recording != nullptr) RecordTowards(Form, Tick);
  // The side game goes on from where it stands when that is on the way, else from the last
  // moment kept before Tick. One part-way through a tick's presses stands at no moment.
  const Form1::Moment& From = Kept[std::min(static_cast<size_t>(Tick / Apart), Kept.size() - 1)];
  if (Side.Ticks() > Tick || Side.Ticks() < From.Played || SideHanded > 0) {
    Side.GoTo(From);
    SideHanded = 0;
  }
  PlaySideTo(Tick);
  Played = Tick;
  Handed = 0;
  Form.GoTo(Side.Now());
  // The last tick's presses are handed as the replay reaches it by playing, as many as the pass
  // has room for: a flood there follows in the passes after it, paused or not.
  Landing = Whole && Tick == Last;
  Out = Landing && HandPresses(Form, Handed, PassEnds);
  Landing = Landing && !Out;
  GamePaused = Form.State.Running == False;
}

void ReplayShow::RecordInto(GameRecording& Into, Form1& Form) {
  Recording = &Into;
  Form.Listener = &Into;
  // The recording's own game opens as the side game's does.
  RecordedWindow.ScreenW = SideWindow.ScreenW;
  RecordedWindow.Clock = SideWindow.Clock;
  Recorded.emplace(RecordedWindow, LoadPictures());
  Recorded->Form_Load();
}

void ReplayShow::RecordTowards(Form1& Form, int64_t Tick) {
  // The recording's game takes over from the window's, which the recording stops hearing.
  if (!Behind) {
    Recorded->GoTo(Form.Now());
    RecordedHanded = Handed;
    Recorded->Listener = Recording;
    Form.Listener = nullptr;
    Behind = true;
  }
  // What the recording holds is the start of the game up to Tick only if it holds nothing of
  // Tick's presses or after them; else it is written afresh.
  if (Recorded->Ticks() > Tick || (Recorded->Ticks() == Tick && RecordedHanded > 0)) {
    Recording->Restart();
    Recorded->NewGame();
    RecordedHanded = 0;
  }
}

bool ReplayShow::RecordOn(Form1& Form, Clock::time_point Until) {
  if (!Behind) return true;
  Form1& Game = *Recorded;
  while (Game.Ticks() < Form.Ticks()) {
    if (!HandPresses(Game, RecordedHanded, Until)) return false;
    Game.Timer1_Timer();
    RecordedHanded = 0;
    if (Clock::now() >= Until) return false;
  }
  // Of the tick the window's game stands at, the presses it has been handed: all of them once the
  // replay has moved on to that tick, which the game then ends in the middle of.
  const bool InTick = Played > Form.Ticks();
  if (!HandPresses(Game, RecordedHanded, Until, InTick ? std::numeric_limits<size_t>::max() : Handed)) return false;
  Game.Listener = nullptr;
  if (InTick) Recording->Ticking(Game.State);
  Form.Listener = Recording;
  Behind = false;
  return true;
}

void ReplayShow::KeepRecording(Form1& Form) {
  if (Recording == nullptr) return;
  // What the passes have left of the recording's game, at once: as it plays on first in every
  // pass since the replay went back or on, only the part of the way the passes since have not
  // yet gone (a flood re-handed is kept up with; a seek far on in a long game is a second's play).
  RecordOn(Form, Clock::time_point::max());
  Form.Listener = Recording;
  Recording = nullptr;
}

bool ReplayShow::Takes(int16_t KeyCode, Form1& Form) {
  if (Over) return false;
  const int64_t FiveSeconds = SeekMilliseconds / Header().Interval;
  switch (KeyCode) {
    case KeyLeft:
    case KeyRight:
      // The player's first press of their own is the first of the game from here on.
      Over = true;
      KeepRecording(Form);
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
    case KeyPageUp:
      Seek(Form, Played - FiveSeconds);
      return true;
    case KeyPageDown:
      Seek(Form, Played + FiveSeconds);
      return true;
    case KeyHome:
      Seek(Form, 0);
      return true;
    case KeyEnd:
      Seek(Form, Last);
      return true;
    default:
      return true;
  }
}

std::string ReplayShow::BandWords(int Room) const {
  if (Over) return "";
  // Short lines: the band is the labels' column, a little wider than the longest label.
  std::vector<std::string> Lines;
  if (Out && Reader.Fault() == ReplayFault::Damaged) {
    Lines = {"Replay damaged", "at line " + std::to_string(Reader.FaultLine())};
  } else if (Out && Reader.Fault() != ReplayFault::None) {
    Lines = {"Replay cut short"};
  } else if (Out) {
    Lines = {"The replay ended"};
  } else if (Pause) {
    Lines = {"Replay paused"};
  } else {
    Lines = {PlayingWords(Speed())};
  }
  const int Interval = Header().Interval;
  Lines.push_back(PlayedTime(Played, Interval) + " / " + PlayedTime(Last, Interval));
  Lines.push_back("tick " + std::to_string(Played));
  // The recorded game's own pause, which its label shows too, is not the replay's.
  if (GamePaused) Lines.emplace_back("Recorded: paused");
  Lines.push_back("Left, Right: play");
  Lines.push_back(Out ? "Esc: quit" : Pause ? "P: go on" : "Up, Down: speed");
  std::string Words;
  for (size_t I = 0; I < Lines.size() && static_cast<int>(I) < Room; ++I) Words += (I == 0 ? "" : "\n") + Lines[I];
  return Words;
}

bool ReplayShow::Hold() {
  if (Over) return false;
  Pause = true;
  return true;
}

std::string ReplayShow::EndingWords() const { return Over ? "" : "The replay ended"; }

bool ReplayShow::BeforeTick(Form1& Form, int Count, const LoopClock& Loop) {
  if (Over) return Count == 0;
  if (Count == 0) {
    PassEnds = Clock::now() + LongestPass;
    // The recording's game first: the window's moves on only with what is left of the pass, so
    // the recording catches up with it however fast it goes.
    RecordOn(Form, PassEnds);
    if (Landing) {
      Out = HandPresses(Form, Handed, PassEnds);
      Landing = !Out;
      GamePaused = Form.State.Running == False;
    }
  }
  const TickPacer::Time Now = Loop.Now();
  if (!Pause && !Out && !Landing) {
    if (Count == 0) {
      TimerTick = Now;
      ++TimerTicks;
    }
    const Pace& P = Speed();
    const bool Runs = P.Ticks == 0 ? Count == 0 || Now - TimerTick < std::chrono::milliseconds(Header().Interval)
                                   : Count < P.Ticks && TimerTicks % P.Every == 0;
    if (Runs) {
      // The tick's presses as far as they have been read. It runs once they are all handed: more
      // than a pass should take, or a file slow to come, holds the game at the tick meanwhile,
      // and the window answers the player all the while.
      const bool AllHanded = HandPresses(Form, Handed, PassEnds);
      GamePaused = Form.State.Running == False;
      if (AllHanded && Whole && Played == Last) {
        Out = true;
      } else if (AllHanded && Played < Last) {
        ++Played;
        Handed = 0;
        return true;
      }
    }
  }
  // The pass's last call: what is left of it reads on.
  ReadOn();
  return false;
}

}  // namespace zintel
