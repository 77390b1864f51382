#include "app/replay/ReplayShow.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/Form1.h"
#include "app/input/KeyCodes.h"
#include "app/replay/ReplayCheck.h"

namespace zintel {

std::unique_ptr<ReplayShow> ReplayShow::Open(const std::string& Path, std::string& Refusal) {
  auto File = std::make_unique<std::filebuf>();
  if (File->open(Path, std::ios::in | std::ios::binary) == nullptr) {
    Refusal = "zintel: cannot read " + Path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<ReplayShow> Show(new ReplayShow(std::move(File)));
  if (!Show->Reader.ReadHeader()) {
    Refusal = ReplayFaultLine(Path, Show->Reader);
    Refusal.pop_back();
    return nullptr;
  }
  return Show;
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

bool ReplayShow::BeforeTick(Form1& Form, int Count) {
  if (Over) return Count == 0;
  if (Pause || Out) return false;
  const auto Now = std::chrono::steady_clock::now();
  if (Count == 0) TimerTick = Now;
  const bool Runs = Speed() == 0 ? Count == 0 || Now - TimerTick < std::chrono::milliseconds(Header().Interval)
                                 : Count < Speed();
  if (!Runs) return false;
  // Every line up to the next tick: its presses, in order. A recorded Esc is the recorded game's
  // end, not the player's: the replay holds there.
  for (;;) {
    if (!Pending) {
      ReplayLine Line;
      if (!Reader.Next(Line)) {
        Out = true;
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
