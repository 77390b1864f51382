#include "app/SdlPlatform.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Desktop.h"
#include "app/DisplayLoss.h"
#include "app/ErrorCapture.h"
#include "app/Form1.h"
#include "app/StartError.h"
#include "app/VideoDriverChoice.h"
#include "app/screen/RendererScreen.h"
#include "app/screen/SurfaceScreen.h"
#include "display/Presentation.h"

namespace zintel {

namespace {

std::string Failure(const std::string& What) { return What + ": " + SDL_GetError(); }

// The window's size in its own pixels. Window systems that scale for high-resolution screens
// (Wayland) measure a window's size in their own units, and give it more pixels than that.
SDL_Point PixelsOf(SDL_Window* Window) {
  SDL_Point Pixels{0, 0};
  SDL_GetWindowSizeInPixels(Window, &Pixels.x, &Pixels.y);
  return Pixels;
}

SDL_Point UnitsOf(SDL_Window* Window) {
  SDL_Point Units{0, 0};
  SDL_GetWindowSize(Window, &Units.x, &Units.y);
  return Units;
}

// Length in the window system's units as the window's pixels, by the window's own ratio of them.
int UnitsToPixels(int Length, int Units, int Pixels) {
  return Units > 0 ? static_cast<int>(static_cast<long long>(Length) * Pixels / Units) : Length;
}

// The screen the window is on, in the window's pixels.
SDL_Point ScreenPixelsOf(SDL_Window* Window) {
  SDL_Rect Bounds{0, 0, 0, 0};
  const int Display = SDL_GetWindowDisplayIndex(Window);
  SDL_GetDisplayBounds(Display < 0 ? 0 : Display, &Bounds);
  const SDL_Point Units = UnitsOf(Window);
  const SDL_Point Pixels = PixelsOf(Window);
  return {UnitsToPixels(Bounds.w, Units.x, Pixels.x), UnitsToPixels(Bounds.h, Units.y, Pixels.y)};
}

// A rectangle of logical pixels in the window's pixels, at the desktop's scale.
PixelRect Scaled(PixelRect R, int Times) { return {R.Left * Times, R.Top * Times, R.Width * Times, R.Height * Times}; }

// The game's screen in the window's pixels: the screen the window covers, or, in a window, the
// window itself.
SDL_Point GameScreenPixelsOf(SDL_Window* Window, WindowMode Mode) {
  return Mode == WindowMode::Windowed ? PixelsOf(Window) : ScreenPixelsOf(Window);
}

}  // namespace

SdlPlatform::Session::Session() {
  // The tick keeps its own time: presenting must never wait for the screen's refresh.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  // A plain copy, pixel for pixel, however far the picture is stretched.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A game covering the screen stays where it is when the player turns to another window: it
  // pauses there (GameLoop), for them to come back to.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // One driver at a time, each looked at before SDL meets it.
  std::vector<DriverFailure> Tried;
  std::string Unfit;
  // SDL reads SDL_VIDEODRIVER as its hint's value until the hint is set.
  for (const std::string& Driver : AskedVideoDrivers(SDL_GetHint(SDL_HINT_VIDEODRIVER), VideoDrivers())) {
    if (const std::string Why = DriverUnfit(Driver); !Why.empty()) {
      if (Unfit.empty()) Unfit = Why;
      continue;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Driver.c_str(), SDL_HINT_OVERRIDE);
    ErrorCapture Capture;
    const bool Opened = SDL_Init(SDL_INIT_VIDEO) == 0;
    const std::string Words = Capture.Finish();
    if (Opened) {
      std::fputs(Words.c_str(), stderr);
      EndOnLostDisplay(SDL_GetCurrentVideoDriver());
      EndOnSecondStop();
      return;
    }
    Tried.push_back({Driver, OnOneLine(Words)});
  }
  // A display that was there but unfit is the one the player meant.
  throw StartError("cannot open the display: " + (Unfit.empty() ? WhyNoDisplay(Tried) : Unfit));
}

SdlPlatform::Session::~Session() { SDL_Quit(); }

SdlPlatform::SdlPlatform(const IconImage& Icon, WindowMode Mode, PresentPath Path) : Chosen(Path), Standing(Mode) {
  if (Chosen == PresentPath::Software) {
    // Without this SDL puts even the window's own pixels through OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }
  // Only keys matter to the game; the pointer's comings and goings need not wake it.
  for (const Uint32 Ignored : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_TEXTINPUT,
                               SDL_TEXTEDITING, SDL_KEYUP}) {
    SDL_EventState(Ignored, SDL_IGNORE);
  }
  SDL_StopTextInput();

  SDL_Rect Bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(0, &Bounds) != 0) throw StartError(Failure("cannot read the screen's size"));
  Place.w = std::max(Bounds.w * 3 / 4, 1);
  Place.h = std::max(Bounds.h * 3 / 4, 1);
  // All the screen's pixels, on a window system that would otherwise give a high-resolution
  // screen's windows fewer and enlarge them.
  Uint32 Flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Rect At{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Bounds.w, Bounds.h};
  if (Standing == WindowMode::FullScreen) {
    Flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  } else {
    Flags |= SDL_WINDOW_RESIZABLE;
    At = Place;
  }
  if (Chosen == PresentPath::Accelerated) {
    Shell.reset(SDL_CreateWindow("Zintel", At.x, At.y, At.w, At.h, Flags | SDL_WINDOW_OPENGL));
  } else {
    Shell.reset(CreateOwnPixelsWindow("Zintel", At, Flags));
  }
  if (!Shell) throw StartError(Failure("cannot create the window"));
  Times = DesktopScale(Shell.get());
  MeterInput(Shell.get());
  if (Standing == WindowMode::Windowed) KeepLargeEnough();

  if (Icon.Width > 0 && Icon.Height > 0 &&
      Icon.Pixels.size() == static_cast<size_t>(Icon.Width) * static_cast<size_t>(Icon.Height)) {
    // SDL only reads the pixels while it copies them to the window.
    const SdlHandle<SDL_Surface> Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(Icon.Pixels.data()),
                                                                            Icon.Width, Icon.Height, 32, Icon.Width * 4,
                                                                            SDL_PIXELFORMAT_ARGB8888));
    if (Surface) SDL_SetWindowIcon(Shell.get(), Surface.get());
  }

  if (Chosen == PresentPath::Accelerated) {
    SdlHandle<SDL_Renderer> Renderer(SDL_CreateRenderer(Shell.get(), -1, SDL_RENDERER_ACCELERATED));
    if (Renderer) {
      Screen = std::make_unique<RendererScreen>(std::move(Renderer), Times);
    } else {
      // A graphics card that offered OpenGL and then would not draw still leaves the software path.
      Chosen = PresentPath::Software;
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
  } else if (SDL_GetWindowSurface(Shell.get()) == nullptr) {
    // On a window system whose windows SDL keeps no pixels for (Wayland), the system's own way of
    // having them; failing that, only the renderer is left, through whatever OpenGL there is,
    // software or not: measured, that costs less there than SDL's stand-in for the window's
    // pixels, which sends the whole window every time.
    const std::string NoPixels = SDL_GetError();
    Screen = OwnPixelsScreen(Shell.get(), Times);
    if (!Screen) {
      SdlHandle<SDL_Renderer> Renderer(SDL_CreateRenderer(Shell.get(), -1, SDL_RENDERER_ACCELERATED));
      if (!Renderer) throw StartError("cannot draw on the window: " + NoPixels + "; " + SDL_GetError());
      Chosen = PresentPath::Accelerated;
      Screen = std::make_unique<RendererScreen>(std::move(Renderer), Times);
    }
  }
  if (!Screen) Screen = std::make_unique<SurfaceScreen>(Shell.get(), Times);
  FollowScreenSize(Shell.get());
}

void SdlPlatform::KeepLargeEnough() {
  const WindowSize Least = SmallestWindow(Canvas{CanvasWidthPixels, CanvasHeightPixels});
  const SDL_Point Units = UnitsOf(Shell.get());
  const SDL_Point Pixels = PixelsOf(Shell.get());
  // In the window system's units, rounded up: never a pixel short.
  const auto InUnits = [](int Length, int U, int P) {
    return P > 0 ? static_cast<int>((static_cast<long long>(Length) * U + P - 1) / P) : Length;
  };
  SDL_SetWindowMinimumSize(Shell.get(), InUnits(Least.Width * Times, Units.x, Pixels.x),
                           InUnits(Least.Height * Times, Units.y, Pixels.y));
}

SdlPlatform::~SdlPlatform() {
  // However the game ends, it leaves the pointer as it found it.
  SDL_ShowCursor(SDL_ENABLE);
}

// Logical pixels are whole groups of s window pixels: a screen whose size s does not divide
// leaves its last few pixels black.
int SdlPlatform::ScreenWidth() const { return GameScreenPixelsOf(Shell.get(), Standing).x / Times * TwipsPerPixel; }
int SdlPlatform::ScreenHeight() const { return GameScreenPixelsOf(Shell.get(), Standing).y / Times * TwipsPerPixel; }

void SdlPlatform::SetWindowBounds(int Left, int Top, int Width, int Height) {
  // A window that is the game's screen covers it already, wherever the player has put it.
  if (Standing == WindowMode::Windowed) return;
  // A full-screen window already covers its screen; SDL keeps these for when it is not one.
  const SDL_Point Units = UnitsOf(Shell.get());
  const SDL_Point Pixels = PixelsOf(Shell.get());
  const auto InUnits = [this](int Twips, int U, int P) { return UnitsToPixels(Twips / TwipsPerPixel * Times, P, U); };
  SDL_SetWindowPosition(Shell.get(), InUnits(Left, Units.x, Pixels.x), InUnits(Top, Units.y, Pixels.y));
  SDL_SetWindowSize(Shell.get(), InUnits(Width, Units.x, Pixels.x), InUnits(Height, Units.y, Pixels.y));
}

int SdlPlatform::WindowWidth() const { return PixelsOf(Shell.get()).x / Times * TwipsPerPixel; }
int SdlPlatform::WindowHeight() const { return PixelsOf(Shell.get()).y / Times * TwipsPerPixel; }

int SdlPlatform::ShowCursor(bool Show) {
  const bool Shown = CursorCount >= 0;
  CursorCount += Show ? 1 : -1;
  if ((CursorCount >= 0) != Shown) SDL_ShowCursor(CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return CursorCount;
}

void SdlPlatform::Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) {
  // A picture draws only what changed since the last, so it does not stand in for a repaint asked
  // for in the same pass: the window may have lost its pixels (uncovered, or its frame put round
  // it), and only the whole drawn again brings them back.
  Screen->Present(Source, From, Scaled(To, Times), Labels);
}

void SdlPlatform::Refit(PixelRect To, const LabelSet& Labels) { Screen->Refit(Scaled(To, Times), Labels); }

void SdlPlatform::Repaint(const LabelSet& Labels) { Unpainted = &Labels; }

void SdlPlatform::FinishPass() {
  if (Unpainted != nullptr) Screen->Repaint(*Unpainted);
  Unpainted = nullptr;
}

bool SdlPlatform::LetInputThrough() { return zintel::LetInputThrough(); }

void SdlPlatform::Unload() {
  Unloaded = true;
  SDL_HideWindow(Shell.get());
}

int SdlPlatform::SecondsSinceMidnight() const { return zintel::SecondsSinceMidnight(); }

void SdlPlatform::Show() {
  SDL_ShowWindow(Shell.get());
  SDL_RaiseWindow(Shell.get());
}

void SdlPlatform::SwitchMode() {
  SDL_Window* Window = Shell.get();
  if (Standing == WindowMode::Windowed) {
    SDL_GetWindowPosition(Window, &Place.x, &Place.y);
    SDL_GetWindowSize(Window, &Place.w, &Place.h);
    if (SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    CoverScreen(Window);
    Standing = WindowMode::FullScreen;
    return;
  }
  if (SDL_SetWindowFullscreen(Window, 0) != 0) return;
  // A window started full screen had no frame and kept its size fixed.
  SDL_SetWindowBordered(Window, SDL_TRUE);
  SDL_SetWindowResizable(Window, SDL_TRUE);
  KeepLargeEnough();
  SDL_SetWindowSize(Window, Place.w, Place.h);
  SDL_SetWindowPosition(Window, Place.x, Place.y);
  Standing = WindowMode::Windowed;
}

void SdlPlatform::StartLoop() {
  Input.StartControllers();
  Show();
}

void SdlPlatform::BeginPass() {
  Input.Update();
  SDL_PumpEvents();
}

std::optional<LoopEvent> SdlPlatform::NextEvent() {
  SDL_Event E;
  for (;;) {
    if (Waited) {
      E = *Waited;
      Waited.reset();
    } else if (SDL_PeepEvents(&E, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
      return std::nullopt;
    }
    if (std::optional<LoopEvent> Event = Input.Translate(E)) return Event;
  }
}

void SdlPlatform::WaitForInput(std::optional<TickPacer::Time> Until, const LoopClock& Clock) {
  using std::chrono::milliseconds;
  if (Waited) return;
  SDL_Event E;
  bool Got = false;
  if (!Until) {
    Got = WaitForEvent(&E, milliseconds(100)) != 0;
  } else if (const TickPacer::Time Left = *Until - Clock.Now(); Left >= milliseconds(1)) {
    Got = WaitForEvent(&E, Left) != 0;
  } else {
    Got = SDL_PollEvent(&E) != 0;
    if (!Got && Left.count() > 0) std::this_thread::sleep_for(Left);
  }
  if (Got) Waited = E;
}

bool SdlPlatform::EndingAsked() const { return EndingSignal() != 0; }

RepeatPace SdlPlatform::KeyPace() const { return KeyRepeatPace(Shell.get()); }

bool SdlPlatform::PausesWhenHidden() const { return zintel::PausesWhenHidden(); }

PixelSize SdlPlatform::WindowPixels() const {
  const SDL_Point Pixels = PixelsOf(Shell.get());
  return {Pixels.x, Pixels.y};
}

}  // namespace zintel
