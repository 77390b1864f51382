#pragma once
// A Platform that passes every call on to another one unchanged. Tools that watch the real game
// from outside (the benchmarks, the pacing measurement) put one in front of the window and
// override only the calls they watch.

#include "app/Platform.h"

namespace zintel {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& Next) : Next(Next) {}

  int ScreenWidth() const override { return Next.ScreenWidth(); }
  int ScreenHeight() const override { return Next.ScreenHeight(); }
  void SetWindowBounds(int Left, int Top, int Width, int Height) override {
    Next.SetWindowBounds(Left, Top, Width, Height);
  }
  int WindowWidth() const override { return Next.WindowWidth(); }
  int WindowHeight() const override { return Next.WindowHeight(); }
  int ShowCursor(bool Show) override { return Next.ShowCursor(Show); }
  void SetTimerInterval(int Milliseconds) override { Next.SetTimerInterval(Milliseconds); }
  int TimerInterval() const override { return Next.TimerInterval(); }
  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override {
    Next.Present(Source, From, To, Labels);
  }
  void Repaint(const LabelSet& Labels) override { Next.Repaint(Labels); }
  void Unload() override { Next.Unload(); }
  int SecondsSinceMidnight() const override { return Next.SecondsSinceMidnight(); }

 private:
  Platform& Next;
};

}  // namespace zintel
