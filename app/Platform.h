#pragma once
// What the game needs of the window system, in the game's own terms. The window object Form1
// talks to nothing else; app/SdlPlatform implements it on SDL2, NullPlatform serves tests,
// benchmarks and the fuzzer without any display. Sizes and positions are in twips.

#include "display/Canvas.h"

namespace zintel {

struct LabelSet;

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual void SetWindowBounds(int Left, int Top, int Width, int Height) = 0;
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  // The pointer's display counter: Show adds one, hide takes one away, and the new count is
  // returned. The pointer shows while the count is 0 or more.
  virtual int ShowCursor(bool Show) = 0;
  virtual void SetTimerInterval(int Milliseconds) = 0;
  // The interval the timer runs at, as the window system was last told it.
  virtual int TimerInterval() const = 0;
  // Puts Source's rectangle From onto the window's rectangle To (logical pixels), scaled without
  // smoothing, with the labels drawn over the window's background.
  virtual void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) = 0;
  // Shows the last presented picture again with the labels as they are now.
  virtual void Repaint(const LabelSet& Labels) = 0;
  // Closes the window; with it gone the game ends.
  virtual void Unload() = 0;
  // The clock the random generator is seeded from.
  virtual int SecondsSinceMidnight() const = 0;
};

}  // namespace zintel
