#pragma once
// The window system's side of the game: it loads the window, then hands the handlers SDL's
// events one at a time and runs the timer, until the window is unloaded.
//
// One pass of that loop is GameLoop::Pass, the same on every system; what differs is how the
// time between passes is spent. The desktop sleeps until an event comes or the next tick is due
// (RunGame); a page cannot sleep, so it asks the browser to call again at that moment.

#include <SDL.h>

#include <optional>

#include "app/Form1.h"
#include "app/SdlPlatform.h"
#include "app/TickPacer.h"
#include "app/input/Gamepads.h"
#include "app/input/TouchSteer.h"

namespace zintel {

// The time on the monotonic clock the loop keeps its ticks by.
TickPacer::Time LoopNow();

class GameLoop {
 public:
  // Shows the window, already loaded, and starts the timer, whose ticks may run up to Early
  // before they are due (TickPacer).
  GameLoop(Form1& Form, SdlPlatform& Screen, TickPacer::Time Early = TickPacer::Time::zero());

  // Handles the events waiting, one at a time as they came (First before them, when waiting
  // already took it off the queue), as many as the window system let through for one pass, then
  // the controllers' presses due, then the tick if it is due. Returns when the next tick is due,
  // or nothing while the timer is stopped (an interval of 0) or once the window is unloaded.
  std::optional<TickPacer::Time> Pass(const SDL_Event* First = nullptr);

  // When the next tick is due, as the last pass returned.
  std::optional<TickPacer::Time> Deadline() const;
  bool Ended() const { return Screen.IsUnloaded(); }
  // Whether the window system holds input back for the next pass: it should come at once.
  bool InputHeldBack() const { return HeldBack; }

 private:
  void Handle(const SDL_Event& E);
  void HandleWindow(Uint8 Event);
  // The controllers' presses due by Now, as keys.
  void PressPads(TickPacer::Time Now);
  void HandleFinger(const SDL_TouchFingerEvent& Finger);
  // Where the field and the strip lie on the window now, for the fingers.
  TouchField FieldForFingers() const;
  // A new interval starts the timer afresh, counting from now.
  void FollowInterval();

  Form1& Form;
  SdlPlatform& Screen;
  bool Active = false;
  bool HeldBack = false;
  int Interval;
  TickPacer Pacer;
  Gamepads Pads;
  TouchSteer Touch;
};

// Form talks to Screen, directly or through a Platform of its own that passes everything on.
// Returns once the window is unloaded: by Esc, by the window manager's close, or on SIGINT or
// SIGTERM, which SDL turns into the same request to quit.
void RunGame(Form1& Form, SdlPlatform& Screen);
// The same for a window already loaded: tools that pose a game before showing it start here.
void RunLoadedGame(Form1& Form, SdlPlatform& Screen);

}  // namespace zintel
