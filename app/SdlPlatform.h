#pragma once
// The game's window on SDL2: a borderless black window covering the screen it opens on, or an
// ordinary one that is then the game's screen, the pointer, the timer's interval, and the
// picture and labels put onto it, and SDL's events handed to the loop in GameLoop as the game's
// (SdlInput). The loop sees it only as a LoopPlatform, the window object Form1 only as a
// Platform, so a program that measures the game can put its own Platform in between and pass
// everything on to this one.
//
// The desktop's scale s (DesktopScale, read once when the window is made) is applied here and
// nowhere else: the game sees a screen of the desktop's logical pixels, 15 twips each, so a
// 3840 x 2160 screen at 2 plays as 1920 x 1080 does at 1; each rectangle it gives in logical
// pixels becomes s times as large in the window's pixels, and the labels' painters draw their
// letters and places s times as large. A system gets all of it by saying its scale.

#include <SDL.h>

#include <memory>
#include <optional>

#include "app/Desktop.h"
#include "app/LoopPlatform.h"
#include "app/SdlHandles.h"
#include "app/SdlInput.h"
#include "app/WindowMode.h"
#include "app/screen/PresentPath.h"
#include "app/screen/WindowScreen.h"
#include "assets/Pictures.h"

namespace zintel {

class SdlPlatform final : public LoopPlatform {
 public:
  // Opens the display and creates the window, hidden until Show. Throws StartError naming what
  // failed: the display, the window, drawing on it or the font.
  explicit SdlPlatform(const IconImage& Icon, WindowMode Mode = WindowMode::FullScreen,
                       PresentPath Path = ChoosePresentPath());
  ~SdlPlatform() override;

  int ScreenWidth() const override;
  int ScreenHeight() const override;
  void SetWindowBounds(int Left, int Top, int Width, int Height) override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  int ShowCursor(bool Show) override;
  void SetTimerInterval(int Milliseconds) override { Interval = Milliseconds; }
  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  // Repaints once the loop's pass is over, a picture presented in it or not: a flood of P costs
  // one repaint a pass, not one a press.
  void Repaint(const LabelSet& Labels) override;
  void FinishPass() override;
  // Lets the next pass's worth of the window system's input through to SDL (MeterInput).
  bool LetInputThrough() override;
  void Refit(PixelRect To, const LabelSet& Labels) override;
  void Unload() override;
  int SecondsSinceMidnight() const override;

  void StartLoop() override;
  void EndLoop() override { Input.StopControllers(); }
  void BeginPass() override;
  std::optional<LoopEvent> NextEvent() override;
  // Some systems wait only in whole milliseconds, so the last fraction of a millisecond is slept
  // without them.
  void WaitForInput(std::optional<TickPacer::Time> Until, const LoopClock& Clock) override;
  bool EndingAsked() const override;
  RepeatPace KeyPace() const override;
  bool PausesWhenHidden() const override;
  PixelSize WindowPixels() const override;

  void Show();
  // From covering the screen to a window and back, the window's own keys' work (F11, Alt+Enter).
  // The window's new size comes back as SDL's size event, which lays the game out again.
  void SwitchMode() override;
  bool IsUnloaded() const override { return Unloaded; }
  int TimerInterval() const override { return Interval; }
  PresentPath Path() const { return Chosen; }
  SDL_Window* Window() const { return Shell.get(); }
  int Scale() const override { return Times; }

 private:
  // A window the player sizes can be made no smaller than the game's smallest window
  // (SmallestWindow), at the desktop's scale.
  void KeepLargeEnough();

  // SDL itself, started first and shut down last.
  struct Session {
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();
  };

  PresentPath Chosen;
  WindowMode Standing;
  // Where the window stands when it is a window, in the window system's units: at first three
  // quarters of the screen each way and centred on it; then wherever the player last had it.
  SDL_Rect Place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  DesktopSession System;
  Session Sdl;
  SdlInput Input;
  // The event a wait took off SDL's queue, for the pass after it to have first.
  std::optional<SDL_Event> Waited;
  SdlHandle<SDL_Window> Shell;
  // Goes before the window it draws on.
  std::unique_ptr<WindowScreen> Screen;

  // Window pixels per logical pixel: the desktop's scale.
  int Times = 1;
  int CursorCount = 0;
  int Interval = 0;
  bool Unloaded = false;
  // The labels to repaint with at the pass's end, or null.
  const LabelSet* Unpainted = nullptr;
};

}  // namespace zintel
