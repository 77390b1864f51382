#pragma once
// What the loop needs of the window system beyond what the window object does (Platform), in
// the game's own terms: the window shown, its events as the game's (LoopEvent), a pass's end,
// its mode switched, its picture refitted, the fingers' window and the keyboard's repeat, and a
// wait for the next event. SdlPlatform gives it on SDL; NullPlatform runs the loop headless.

#include <optional>

#include "app/LoopClock.h"
#include "app/LoopEvent.h"
#include "app/Platform.h"
#include "app/input/KeyRepeat.h"

namespace zintel {

// A size in the window's own pixels.
struct PixelSize {
  int Width = 0;
  int Height = 0;
};

class LoopPlatform : public Platform {
 public:
  // The loop starts: the controllers plugged in are taken up, and the window shows.
  virtual void StartLoop() = 0;
  // The loop is over: the controllers are let go of.
  virtual void EndLoop() = 0;
  virtual bool IsUnloaded() const = 0;
  // A pass begins: the window system's input let through so far is taken in, once, so that a
  // pass handles a bounded number of events however many are queued behind them.
  virtual void BeginPass() = 0;
  // The next event taken in, in the order they came; nothing once the pass has had them all.
  virtual std::optional<LoopEvent> NextEvent() = 0;
  // The end of the loop's pass: the repaint asked for, if any.
  virtual void FinishPass() = 0;
  // Lets the next pass's worth of the window system's input through; returns whether more is
  // held back, for the next pass to come at once.
  virtual bool LetInputThrough() = 0;
  // Waits until an event comes or Until passes on Clock; with no Until (the timer stopped), for
  // an event only, a while at most.
  virtual void WaitForInput(std::optional<TickPacer::Time> Until, const LoopClock& Clock) = 0;
  // Whether the game was asked to end by a signal the loop answers itself.
  virtual bool EndingAsked() const = 0;

  // Repaints with the last picture stretched over To (logical pixels) from now on.
  virtual void Refit(PixelRect To, const LabelSet& Labels) = 0;
  // From covering the screen to a window and back; the new size comes back as Resized.
  virtual void SwitchMode() = 0;
  // The window's pixels per logical pixel, and its size in its own pixels.
  virtual int Scale() const = 0;
  virtual PixelSize WindowPixels() const = 0;
  // How a held key repeats here, which the controllers' held inputs follow.
  virtual RepeatPace KeyPace() const = 0;
  // Whether the game pauses when the window goes out of sight, as when it is minimised.
  virtual bool PausesWhenHidden() const = 0;
};

}  // namespace zintel
