#include "app/GameLoop.h"

#include <chrono>
#include <thread>

#include "app/Desktop.h"
#include "app/KeyMap.h"
#include "app/TickPacer.h"

namespace zintel {

namespace {

using std::chrono::milliseconds;

TickPacer::Time Now() { return std::chrono::steady_clock::now().time_since_epoch(); }

class EventHandler {
 public:
  EventHandler(Form1& Form, SdlPlatform& Screen) : Form(Form), Screen(Screen) {}

  void Handle(const SDL_Event& E) {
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

 private:
  void HandleWindow(Uint8 Event) {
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

  Form1& Form;
  SdlPlatform& Screen;
  bool Active = false;
};

}  // namespace

void RunGame(Form1& Form, SdlPlatform& Screen) {
  Form.Form_Load();
  RunLoadedGame(Form, Screen);
}

void RunLoadedGame(Form1& Form, SdlPlatform& Screen) {
  EventHandler Events(Form, Screen);
  Screen.Show();

  int Interval = Screen.TimerInterval();
  TickPacer Pacer(Now(), milliseconds(Interval));
  SDL_Event E;
  while (!Screen.IsUnloaded()) {
    if (Screen.TimerInterval() != Interval) {
      // A new interval starts the timer afresh, counting from now.
      Interval = Screen.TimerInterval();
      Pacer = TickPacer(Now(), milliseconds(Interval));
    }

    // Sleep until the tick is due or an event comes. Some systems wait only in whole
    // milliseconds, so the last fraction of a millisecond is slept without them. An interval
    // of 0 stops the timer.
    const bool TimerOn = Interval > 0;
    const TickPacer::Time Left = Pacer.Deadline() - Now();
    bool Got = false;
    if (!TimerOn) {
      Got = WaitForEvent(&E, milliseconds(100)) != 0;
    } else if (Left >= milliseconds(1)) {
      Got = WaitForEvent(&E, Left) != 0;
    } else {
      Got = SDL_PollEvent(&E) != 0;
      if (!Got && Left.count() > 0) std::this_thread::sleep_for(Left);
    }
    // Every event waiting is handled before the tick, one at a time, as they came.
    while (Got && !Screen.IsUnloaded()) {
      Events.Handle(E);
      Got = SDL_PollEvent(&E) != 0;
    }

    if (TimerOn && !Screen.IsUnloaded() && Pacer.Due(Now())) {
      Form.Timer1_Timer();
      Pacer.Ticked(Now());
    }
  }
}

}  // namespace zintel
