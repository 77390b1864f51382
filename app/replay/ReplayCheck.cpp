#include "app/replay/ReplayCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/replay/ReplayBytes.h"
#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayReader.h"
#include "assets/Pictures.h"

namespace zintel {

namespace {

std::string Said(std::string_view Name, std::string_view What) {
  return "zintel: " + std::string(Name) + " " + std::string(What) + "\n";
}

}  // namespace

std::string ReplayFaultLine(std::string_view Name, const ReplayReader& Reader) {
  switch (Reader.Fault()) {
    case ReplayFault::NotReplay:
      return Said(Name, "is not a replay");
    case ReplayFault::NewerFormat:
      return Said(Name, "is a replay of a newer format (" + std::to_string(Reader.FormatSeen()) +
                            ") than this game reads (" + std::to_string(ReplayFormatVersion) + ")");
    case ReplayFault::Damaged:
      return Said(Name, "is damaged at line " + std::to_string(Reader.FaultLine()));
    case ReplayFault::CutShort:
    case ReplayFault::None:
      break;
  }
  return Said(Name, "is cut short: it ends at tick " + std::to_string(Reader.LastTick()));
}

ReplayVerdict CheckReplay(std::string_view Name, std::streambuf& From, const PictureSet& Pictures) {
  ReplayVerdict Verdict;
  ReplayReader Reader(From);
  if (!Reader.ReadHeader()) {
    Verdict.Error = ReplayFaultLine(Name, Reader);
    return Verdict;
  }
  // The window the game is seeded by gives the recorded clock; its size changes nothing a
  // replay reproduces.
  NullPlatform Window(9600, 7200, Reader.Header().Seed);
  Form1 Form(Window, Pictures);
  Form.Form_Load();
  const GameState& S = Form.State;
  int64_t Played = 0;
  const auto OutOfStep = [&] {
    Verdict.Status = 1;
    Verdict.Error = Said(Name, "goes out of step at tick " + std::to_string(Played));
  };

  ReplayLine Line;
  bool Whole = false;
  while (!Whole && Verdict.Status == 2 && Reader.Next(Line)) {
    // Each line is due once the ticks it names are played; none lies more than a checkpoint on.
    while (Played < Line.Tick && !Window.Unloaded) {
      Form.Timer1_Timer();
      ++Played;
    }
    // A game that has ended plays no further tick and hears no further press.
    if (Played < Line.Tick) {
      OutOfStep();
      break;
    }
    switch (Line.What) {
      case ReplayLine::Kind::Press:
        if (Window.Unloaded) {
          OutOfStep();
        } else {
          Form.Form_KeyDown(Line.Key, 0);
        }
        break;
      case ReplayLine::Kind::Played:
        break;
      case ReplayLine::Kind::Check:
      case ReplayLine::Kind::End:
        if (!SameState(Line.State, S)) {
          OutOfStep();
        } else if (Line.What == ReplayLine::Kind::End) {
          Whole = true;
        }
        break;
    }
  }
  // The end is the last line: anything after it is not the game's.
  if (Whole && Reader.Next(Line)) Whole = false;
  if (Whole && Reader.Fault() == ReplayFault::None) {
    Verdict.Status = 0;
  } else if (Verdict.Status == 2) {
    Verdict.Error = ReplayFaultLine(Name, Reader);
  }
  Verdict.Output = "ticks " + std::to_string(Played) + " score " + std::to_string(S.Score) + " best " +
                   std::to_string(S.BestScore) + " blips " + std::to_string(S.BlipCount) + "\n";
  return Verdict;
}

std::string CannotReadLine(std::string_view Name, int Error) {
  return "zintel: cannot read " + std::string(Name) + ": " + std::strerror(Error) + "\n";
}

ReplayVerdict CheckReplayFile(const std::string& Path, const PictureSet& Pictures) {
  ReadBytes Read = OpenForReading(Path);
  if (!Read) {
    ReplayVerdict Verdict;
    Verdict.Error = CannotReadLine(Path, errno);
    return Verdict;
  }
  FileBytes File(std::move(Read));
  ReplayVerdict Verdict = CheckReplay(Path, File, Pictures);
  // Whatever the bytes up to it were, a file that could not be read to its end is not a whole replay.
  if (File.Failure() != 0) {
    Verdict.Status = 2;
    Verdict.Error = CannotReadLine(Path, File.Failure());
  }
  return Verdict;
}

int CheckReplayFiles(std::span<const std::string> Paths, bool Named, const CheckSay& Say) {
  const PictureSet Pictures = LoadPictures();
  int Status = 0;
  bool Unwritten = false;
  for (const std::string& Path : Paths) {
    const ReplayVerdict Verdict = CheckReplayFile(Path, Pictures);
    Status = std::max(Status, Verdict.Status);
    if (!Verdict.Output.empty() && !Say((Named ? Path + ": " : std::string()) + Verdict.Output, false)) {
      Unwritten = true;
    }
    if (!Verdict.Error.empty()) Say(Verdict.Error, true);
  }
  // An answer nobody can read is no answer: the check did not say what it found.
  return Unwritten ? std::max(Status, 1) : Status;
}

}  // namespace zintel
