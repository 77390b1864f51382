#include "app/SdlPlatform.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/Desktop.h"
#include "app/DisplayLoss.h"
#include "app/ErrorCapture.h"
#include "app/RendererScreen.h"
#include "app/StartError.h"
#include "app/SurfaceScreen.h"

namespace zintel {

namespace {

std::string Failure(const std::string& What) { return What + ": " + SDL_GetError(); }

SDL_Rect BoundsOf(SDL_Window* Window) {
  SDL_Rect Bounds{0, 0, 0, 0};
  const int Display = SDL_GetWindowDisplayIndex(Window);
  SDL_GetDisplayBounds(Display < 0 ? 0 : Display, &Bounds);
  return Bounds;
}

}  // namespace

SdlPlatform::Session::Session() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers());
  // The tick keeps its own time: presenting must never wait for the screen's refresh.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  // A plain copy, pixel for pixel, however far the picture is stretched.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The game keeps running behind other windows, as a window does.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  ErrorCapture Said;
  const bool Opened = SDL_Init(SDL_INIT_VIDEO) == 0;
  const std::string Words = Said.Finish();
  if (!Opened) {
    const std::string Why = OnOneLine(Words);
    throw StartError(Failure("cannot open the display") + (Why.empty() ? "" : " (" + Why + ")"));
  }
  std::fputs(Words.c_str(), stderr);
  EndOnLostDisplay(SDL_GetCurrentVideoDriver());
}

SdlPlatform::Session::~Session() { SDL_Quit(); }

SdlPlatform::SdlPlatform(const IconImage& Icon, PresentPath Path) : Chosen(Path) {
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
  Uint32 Flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (Chosen == PresentPath::Accelerated) Flags |= SDL_WINDOW_OPENGL;
  Shell.reset(SDL_CreateWindow("Zintel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Bounds.w, Bounds.h, Flags));
  if (!Shell) throw StartError(Failure("cannot create the window"));

  if (Icon.Width > 0 && Icon.Height > 0 &&
      Icon.Pixels.size() == static_cast<size_t>(Icon.Width) * static_cast<size_t>(Icon.Height)) {
    // SDL only reads the pixels while it copies them to the window.
    const SdlHandle<SDL_Surface> Surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(Icon.Pixels.data()), Icon.Width, Icon.Height, 32, Icon.Width * 4,
        SDL_PIXELFORMAT_ARGB8888));
    if (Surface) SDL_SetWindowIcon(Shell.get(), Surface.get());
  }

  if (Chosen == PresentPath::Accelerated) {
    SdlHandle<SDL_Renderer> Renderer(SDL_CreateRenderer(Shell.get(), -1, SDL_RENDERER_ACCELERATED));
    if (Renderer) {
      Screen = std::make_unique<RendererScreen>(std::move(Renderer));
    } else {
      // A graphics card that offered OpenGL and then would not draw still leaves the software path.
      Chosen = PresentPath::Software;
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
  }
  if (Chosen == PresentPath::Software) Screen = std::make_unique<SurfaceScreen>(Shell.get());
}

SdlPlatform::~SdlPlatform() {
  // However the game ends, it leaves the pointer as it found it.
  SDL_ShowCursor(SDL_ENABLE);
}

int SdlPlatform::ScreenWidth() const { return BoundsOf(Shell.get()).w * TwipsPerPixel; }
int SdlPlatform::ScreenHeight() const { return BoundsOf(Shell.get()).h * TwipsPerPixel; }

void SdlPlatform::SetWindowBounds(int Left, int Top, int Width, int Height) {
  // A full-screen window already covers its screen; SDL keeps these for when it is not one.
  SDL_SetWindowPosition(Shell.get(), Left / TwipsPerPixel, Top / TwipsPerPixel);
  SDL_SetWindowSize(Shell.get(), Width / TwipsPerPixel, Height / TwipsPerPixel);
}

int SdlPlatform::WindowWidth() const {
  int W = 0;
  SDL_GetWindowSize(Shell.get(), &W, nullptr);
  return W * TwipsPerPixel;
}

int SdlPlatform::WindowHeight() const {
  int H = 0;
  SDL_GetWindowSize(Shell.get(), nullptr, &H);
  return H * TwipsPerPixel;
}

int SdlPlatform::ShowCursor(bool Show) {
  const bool Shown = CursorCount >= 0;
  CursorCount += Show ? 1 : -1;
  if ((CursorCount >= 0) != Shown) SDL_ShowCursor(CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return CursorCount;
}

void SdlPlatform::Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) {
  Screen->Present(Source, From, To, Labels);
}

void SdlPlatform::Repaint(const LabelSet& Labels) { Screen->Repaint(Labels); }

void SdlPlatform::Unload() {
  Unloaded = true;
  SDL_HideWindow(Shell.get());
}

int SdlPlatform::SecondsSinceMidnight() const { return zintel::SecondsSinceMidnight(); }

void SdlPlatform::Show() {
  SDL_ShowWindow(Shell.get());
  SDL_RaiseWindow(Shell.get());
}

}  // namespace zintel
