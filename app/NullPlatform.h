#pragma once
// A window system with no window: it keeps what the game asked of it so tests, benchmarks and
// the fuzzer can run the real game headless and look at what it would have shown. The loop runs
// on it too: the events put in Events are what the next pass takes in, as one pass's worth.

#include <deque>

#include "app/LoopPlatform.h"

namespace zintel {

class NullPlatform final : public LoopPlatform {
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

  void StartLoop() override { Shown = true; }
  void EndLoop() override {}
  bool IsUnloaded() const override { return Unloaded; }
  void BeginPass() override;
  std::optional<LoopEvent> NextEvent() override;
  void FinishPass() override {}
  bool LetInputThrough() override { return false; }
  // Nothing comes while it waits: every event is put in Events before the pass that takes it.
  void WaitForInput(std::optional<TickPacer::Time> /*Until*/, const LoopClock& /*Clock*/) override {}
  bool EndingAsked() const override { return false; }
  void Refit(PixelRect To, const LabelSet& Labels) override;
  void SwitchMode() override { ++ModeSwitches; }
  int Scale() const override { return 1; }
  // One window pixel a logical pixel.
  PixelSize WindowPixels() const override { return {WindowW / TwipsPerPixel, WindowH / TwipsPerPixel}; }
  RepeatPace KeyPace() const override { return UsualRepeatPace; }
  bool PausesWhenHidden() const override { return PausesHidden; }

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

  std::deque<LoopEvent> Events;  // to come in the next pass
  bool Shown = false;
  bool PausesHidden = false;
  int ModeSwitches = 0;
  long Refits = 0;
  long Passes = 0;

 private:
  // What this pass takes in: the events there were as it began.
  size_t Taking = 0;
};

}  // namespace zintel
