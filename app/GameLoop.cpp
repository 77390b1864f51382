#include "app/GameLoop.h"

#include <chrono>
#include <thread>

#include "app/Desktop.h"
#include "app/input/KeyMap.h"

namespace zintel {

using std::chrono::milliseconds;

TickPacer::Time LoopNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

GameLoop::GameLoop(Form1& Form, SdlPlatform& Screen, TickPacer::Time Early)
    : Form(Form),
      Screen(Screen),
      Interval(Screen.TimerInterval()),
      Early(Early),
      Pacer(LoopNow(), milliseconds(Interval), Early) {
  Screen.Show();
}

std::optional<TickPacer::Time> GameLoop::Pass(const SDL_Event* First) {
  if (First != nullptr) Handle(*First);
  SDL_Event E;
  while (!Screen.IsUnloaded() && SDL_PollEvent(&E) != 0) Handle(E);

  if (Interval > 0 && !Screen.IsUnloaded() && Pacer.Due(LoopNow())) {
    Form.Timer1_Timer();
    Pacer.Ticked(LoopNow());
  }
  FollowInterval();
  return Deadline();
}

std::optional<TickPacer::Time> GameLoop::Deadline() const {
  if (Interval <= 0 || Screen.IsUnloaded()) return std::nullopt;
  return Pacer.Deadline();
}

void GameLoop::FollowInterval() {
  if (Screen.TimerInterval() == Interval) return;
  Interval = Screen.TimerInterval();
  Pacer = TickPacer(LoopNow(), milliseconds(Interval), Early);
}

void GameLoop::Handle(const SDL_Event& E) {
  switch (E.type) {
    case SDL_QUIT:
      Screen.Unload();
      break;
    case SDL_KEYDOWN:
      // Held keys come again and again, as the keyboard repeats them.
      if (const int16_t Code = VirtualKeyOf(E.key.keysym.sym); Code != 0) {
        Form.Form_KeyDown(Code, ShiftMaskOf(E.key.keysym.mod));
      }
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(E.window.event);
      break;
    default:
      break;
  }
}

void GameLoop::HandleWindow(Uint8 Event) {
  switch (Event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Without a window manager a shown window gets no focus event, yet it is the active one.
      if (!Active) {
        Active = true;
        Form.Form_Activate();
      }
      Screen.Repaint(Form.Labels);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Active = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Screen.Repaint(Form.Labels);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Form.Form_Resize();
      Screen.Repaint(Form.Labels);
      break;
    default:
      break;
  }
}

void RunGame(Form1& Form, SdlPlatform& Screen) {
  Form.Form_Load();
  RunLoadedGame(Form, Screen);
}

void RunLoadedGame(Form1& Form, SdlPlatform& Screen) {
  GameLoop Loop(Form, Screen);
  std::optional<TickPacer::Time> Next = Loop.Deadline();
  SDL_Event E;
  while (!Loop.Ended()) {
    // Sleep until the tick is due or an event comes. Some systems wait only in whole
    // milliseconds, so the last fraction of a millisecond is slept without them. With the timer
    // stopped the wait is only an event's.
    bool Got = false;
    if (!Next) {
      Got = WaitForEvent(&E, milliseconds(100)) != 0;
    } else if (const TickPacer::Time Left = *Next - LoopNow(); Left >= milliseconds(1)) {
      Got = WaitForEvent(&E, Left) != 0;
    } else {
      Got = SDL_PollEvent(&E) != 0;
      if (!Got && Left.count() > 0) std::this_thread::sleep_for(Left);
    }
    Next = Loop.Pass(Got ? &E : nullptr);
  }
}

}  // namespace zintel
