#pragma once
// The window system's side of the game: it loads the window, then hands the handlers what
// happened, in the game's words (LoopEvent), one at a time, and runs the timer, until the window
// is unloaded. It reads the time only from the clock it is given, and knows the window system
// only as a LoopPlatform, so the whole of it runs headless, at any times a test names.
//
// One pass of that loop is GameLoop::Pass, the same on every system; what differs is how the
// time between passes is spent. The desktop sleeps until an event comes or the next tick is due
// (RunGame); a page cannot sleep, so it asks the browser to call again at that moment.

#include <optional>

#include "app/Form1.h"
#include "app/LoopClock.h"
#include "app/LoopPlatform.h"
#include "app/PressSource.h"
#include "app/TickPacer.h"
#include "app/input/Gamepads.h"
#include "app/input/TouchSteer.h"
#include "app/replay/Recorder.h"

namespace zintel {

class GameLoop {
 public:
  // Shows the window, already loaded, and starts the timer, whose ticks may run up to Early
  // before they are due (TickPacer), by Clock. Source, if given, is one more source of presses;
  // Recording, if given, the recording --record makes of the game, which the band says while it
  // keeps it.
  GameLoop(Form1& Form, LoopPlatform& Screen, TickPacer::Time Early = TickPacer::Time::zero(),
           PressSource* Source = nullptr, const Recorder* Recording = nullptr,
           const LoopClock& Clock = MonotonicClock());
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;
  ~GameLoop() { Screen.EndLoop(); }

  // Handles the events waiting, one at a time as they came, as many as the window system let
  // through for one pass, then the controllers' presses due, then the tick if it is due. Returns
  // when the next tick is due, or nothing while the timer is stopped (an interval of 0) or once
  // the window is unloaded.
  std::optional<TickPacer::Time> Pass();

  // When the next tick is due, as the last pass returned.
  std::optional<TickPacer::Time> Deadline() const;
  bool Ended() const { return Screen.IsUnloaded(); }
  // Whether the window system holds input back for the next pass: it should come at once.
  bool InputHeldBack() const { return HeldBack; }

  // A new game in the same window, as the program started again gives: at the ending, by Enter,
  // a tap or a controller's south button. The one place a game after the first begins.
  void PlayAgain();

 private:
  void Handle(const LoopEvent& E);
  void HandleKey(const LoopEvent& E);
  // Every press of the player's, from keys, fingers and controllers alike, goes through here.
  void Press(int16_t KeyCode, int16_t Shift = 0);
  // The timer's tick: one, or as many as the press source asks for.
  void Tick();
  // The player has left the window (its focus lost, minimised, or a page hidden): whatever they
  // held is let go, and, if Pauses, the game, or the replay playing it, pauses as P pauses it,
  // until they press P; what is paused already stays so. The ending, where nothing moves, is
  // left as it is.
  void Leave(bool Pauses);
  void Pause();
  // The free band's words follow the game: that it is being recorded, and what the press source
  // says; at the ending, the best score and how long the game went on, and how to play again.
  void SayBandWords();
  // The controllers' presses due by Now, as keys.
  void PressPads(TickPacer::Time Now);
  void HandleFinger(const LoopEvent& Finger);
  // Where the field and the strip lie on the window now, for the fingers.
  TouchField FieldForFingers() const;
  // A new interval starts the timer afresh, counting from now.
  void FollowInterval();
  // The timer at the window's interval, its next tick an interval from now.
  void StartTicks();

  Form1& Form;
  LoopPlatform& Screen;
  const LoopClock& Clock;
  bool Active = false;
  bool HeldBack = false;
  // Whether the window has the keyboard's focus: only a window that had it can lose it (with no
  // window manager, a window is never told it has the focus, and plays on).
  bool Focused = false;
  // When the focus went, while the game waits to see whether it comes straight back.
  std::optional<TickPacer::Time> FocusLostAt;
  // Whether a finger has touched the window: the band's words then say what a tap does.
  bool Touched = false;
  int Interval;
  TickPacer Pacer;
  Gamepads Pads;
  TouchSteer Touch;
  PressSource* Source;
  const Recorder* Recording;
};

// Form talks to Screen, directly or through a Platform of its own that passes everything on.
// Returns once the window is unloaded: by Esc, by the window manager's close, or on SIGINT or
// SIGTERM, which the window system turns into the same request to quit.
void RunGame(Form1& Form, LoopPlatform& Screen, PressSource* Source = nullptr, const Recorder* Recording = nullptr,
             const LoopClock& Clock = MonotonicClock());
// The same for a window already loaded: tools that pose a game before showing it start here.
void RunLoadedGame(Form1& Form, LoopPlatform& Screen, PressSource* Source = nullptr,
                   const Recorder* Recording = nullptr, const LoopClock& Clock = MonotonicClock());

}  // namespace zintel
