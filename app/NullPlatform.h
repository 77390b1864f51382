#pragma once
// A window system with no window: it keeps what the game asked of it so tests, benchmarks and
// the fuzzer can run the real game headless and look at what it would have shown.

#include "app/Platform.h"

namespace zintel {

class NullPlatform final : public Platform {
 public:
  explicit NullPlatform(int ScreenWidthTwips = 9600, int ScreenHeightTwips = 7200, int SecondsSinceMidnight = 0);

  int ScreenWidth() const override { return ScreenW; }
  int ScreenHeight() const override { return ScreenH; }
  void SetWindowBounds(int Left, int Top, int Width, int Height) override;
  int WindowWidth() const override { return WindowW; }
  int WindowHeight() const override { return WindowH; }
  int ShowCursor(bool Show) override;
  void SetTimerInterval(int Milliseconds) override { Interval = Milliseconds; }
  int TimerInterval() const override { return Interval; }
  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  void Repaint(const LabelSet& Labels) override;
  void Unload() override { Unloaded = true; }
  int SecondsSinceMidnight() const override { return Clock; }

  int ScreenW;
  int ScreenH;
  int Clock;
  int WindowW = 6675;  // the window's size as designed, until the game covers the screen
  int WindowH = 5475;
  int CursorCount = 0;
  int Interval = 0;
  bool Unloaded = false;
  long Presents = 0;
  long Repaints = 0;
  const Canvas* LastSource = nullptr;
  PixelRect LastFrom;
  PixelRect LastTo;
  const LabelSet* LastLabels = nullptr;
};

}  // namespace zintel
