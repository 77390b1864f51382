#include "app/replay/ReplayShow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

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

ReplayShow::ReplayShow(std::unique_ptr<std::streambuf> Bytes)
    : File(std::move(Bytes)), Reader(*File), Side(SideWindow, LoadPictures()) {}

std::unique_ptr<ReplayShow> ReplayShow::Open(const std::string& Path, std::string& Refusal) {
  auto File = std::make_unique<std::filebuf>();
  if (File->open(Path, std::ios::in | std::ios::binary) == nullptr) {
    Refusal = "zintel: cannot read " + Path + ": " + std::strerror(errno);
    return nullptr;
  }
  return Open(std::move(File), Path, Refusal);
}

std::unique_ptr<ReplayShow> ReplayShow::Open(std::unique_ptr<std::streambuf> Bytes, const std::string& Name,
                                             std::string& Refusal) {
  std::unique_ptr<ReplayShow> Show(new ReplayShow(std::move(Bytes)));
  if (!Show->Reader.ReadHeader()) {
    Refusal = ReplayFaultLine(Name, Show->Reader);
    Refusal.pop_back();
    return nullptr;
  }
  Show->ReadWhole();
  return Show;
}

void ReplayShow::ReadWhole() {
  ReplayLine Line;
  bool Whole = false;
  while (!Whole && Reader.Next(Line)) {
    // A recorded Esc is the recorded game's end, not the player's: the replay holds there.
    Whole = Line.What == ReplayLine::Kind::End || (Line.What == ReplayLine::Kind::Press && Line.Key == KeyEscape);
    if (Whole) {
      Last = Line.Tick;
    } else if (Line.What == ReplayLine::Kind::Press) {
      if (PressTicks.empty() || PressTicks.back().first != Line.Tick) PressTicks.emplace_back(Line.Tick, Keys.size());
      Keys.push_back(Line.Key);
    }
  }
  // A file that is not whole plays as far as it goes.
  if (!Whole) Last = Reader.LastTick();

  SideWindow.ScreenW = ScreenWidthFor(Header().Interval);
  SideWindow.Clock = Header().Seed;
  Side.Form_Load();
  // A moment every checkpoint's worth of ticks, or, for a game too long to keep that many,
  // every few, so the moments kept stay within MostMomentsKept whatever the file says.
  const int64_t Checkpoints = Last / TicksPerCheck + 1;
  Apart = TicksPerCheck * ((Checkpoints + MostMomentsKept - 1) / MostMomentsKept);
  Kept.reserve(static_cast<size_t>(Last / Apart) + 1);
  Kept.push_back(Side.Now());
  while (Side.Ticks() + Apart <= Last) {
    PlaySideTo(Side.Ticks() + Apart);
    Kept.push_back(Side.Now());
  }
}

void ReplayShow::HandPresses(Form1& Into) const {
  const int64_t At = Into.Ticks();
  const auto Due = std::lower_bound(PressTicks.begin(), PressTicks.end(), At,
                                    [](const std::pair<int64_t, size_t>& P, int64_t Tick) { return P.first < Tick; });
  if (Due == PressTicks.end() || Due->first != At) return;
  const size_t End = Due + 1 == PressTicks.end() ? Keys.size() : (Due + 1)->second;
  for (size_t Key = Due->second; Key < End; ++Key) Into.Form_KeyDown(Keys[Key], 0);
}

void ReplayShow::PlaySideTo(int64_t Tick) {
  while (Side.Ticks() < Tick) {
    HandPresses(Side);
    Side.Timer1_Timer();
  }
}

void ReplayShow::Seek(Form1& Form, int64_t Tick) {
  Tick = std::clamp<int64_t>(Tick, 0, Last);
  // The side game goes on from where it stands when that is on the way, else from the last
  // moment kept before Tick.
  const Form1::Moment& From = Kept[static_cast<size_t>(Tick / Apart)];
  if (Side.Ticks() > Tick || Side.Ticks() < From.Played) Side.GoTo(From);
  PlaySideTo(Tick);
  Played = Tick;
  // The last tick's presses are handed as the replay reaches it by playing.
  Out = Tick == Last;
  Form.GoTo(Side.Now());
  if (Out) HandPresses(Form);
  GamePaused = Form.State.Running == False;
}

void ReplayShow::KeepRecording(Form1& Form) {
  if (Recording == nullptr) return;
  // The side game again from its start, heard by the recording: the replay's presses up to the
  // tick the replay stands at, each at its own tick, and its ticks.
  Side.Listener = Recording;
  Side.NewGame();
  PlaySideTo(Played);
  if (Out) HandPresses(Side);
  Side.Listener = nullptr;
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

std::string ReplayShow::EndingWords() const { return Over ? "" : "The replay ended"; }

bool ReplayShow::BeforeTick(Form1& Form, int Count) {
  if (Over) return Count == 0;
  if (Pause || Out) return false;
  const auto Now = std::chrono::steady_clock::now();
  if (Count == 0) {
    TimerTick = Now;
    ++TimerTicks;
  }
  const Pace& P = Speed();
  const bool Runs = P.Ticks == 0 ? Count == 0 || Now - TimerTick < std::chrono::milliseconds(Header().Interval)
                                 : Count < P.Ticks && TimerTicks % P.Every == 0;
  if (!Runs) return false;
  HandPresses(Form);
  GamePaused = Form.State.Running == False;
  if (Played == Last) {
    Out = true;
    return false;
  }
  ++Played;
  return true;
}

}  // namespace zintel
