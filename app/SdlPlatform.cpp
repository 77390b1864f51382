#include "app/SdlPlatform.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/ErrorCapture.h"
#include "app/StartError.h"
#include "app/VideoDrivers.h"

namespace zintel {

namespace {

std::string Failure(const std::string& What) { return What + ": " + SDL_GetError(); }

SDL_Rect RectOf(PixelRect R) { return {R.Left, R.Top, R.Width, R.Height}; }

SDL_Rect BoundsOf(SDL_Window* Window) {
  SDL_Rect Bounds{0, 0, 0, 0};
  const int Display = SDL_GetWindowDisplayIndex(Window);
  SDL_GetDisplayBounds(Display < 0 ? 0 : Display, &Bounds);
  return Bounds;
}

}  // namespace

SdlPlatform::Session::Session() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers);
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
}

SdlPlatform::Session::~Session() { SDL_Quit(); }

SdlPlatform::SdlPlatform(const IconImage& Icon, PresentPath Path) : Chosen(Path) {
  if (Chosen == PresentPath::Software) {
    // Without this SDL's software renderer still hands every frame to OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }
  // Only keys matter to the game; the pointer's comings and goings need not wake it.
  for (const Uint32 Ignored : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_TEXTINPUT,
                               SDL_TEXTEDITING, SDL_KEYUP}) {
    SDL_EventState(Ignored, SDL_IGNORE);
  }
  SDL_StopTextInput();

  SDL_Rect Screen{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(0, &Screen) != 0) throw StartError(Failure("cannot read the screen's size"));
  Uint32 Flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (Chosen == PresentPath::Accelerated) Flags |= SDL_WINDOW_OPENGL;
  Shell.reset(SDL_CreateWindow("Zintel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Screen.w, Screen.h, Flags));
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
    Renderer.reset(SDL_CreateRenderer(Shell.get(), -1, SDL_RENDERER_ACCELERATED));
    // A graphics card that offered OpenGL and then would not draw still leaves the software path.
    if (!Renderer) {
      Chosen = PresentPath::Software;
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
  }
  if (Chosen == PresentPath::Software) Renderer.reset(SDL_CreateRenderer(Shell.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!Renderer) throw StartError(Failure("cannot draw on the window"));

  // Packed red + 256 green + 65536 blue is SDL's XBGR8888. A graphics card takes the canvas as it
  // is. Drawing in software, the stretch would convert every pixel of the field on every tick,
  // so the canvas's 108 x 103 pixels are converted to the window's format as they go up.
  PictureFormat = CanvasFormat;
  if (Chosen == PresentPath::Software) {
    const Uint32 WindowFormat = SDL_GetWindowPixelFormat(Shell.get());
    if (WindowFormat != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(WindowFormat)) PictureFormat = WindowFormat;
  }

  Painter = std::make_unique<LabelPainter>(Renderer.get());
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

void SdlPlatform::Present(const Canvas& Source, PixelRect FromRect, PixelRect ToRect, const LabelSet& Labels) {
  if (!Picture || PictureWidth != Source.WidthPixels() || PictureHeight != Source.HeightPixels()) {
    Picture.reset(SDL_CreateTexture(Renderer.get(), PictureFormat, SDL_TEXTUREACCESS_STREAMING, Source.WidthPixels(),
                                    Source.HeightPixels()));
    PictureWidth = Source.WidthPixels();
    PictureHeight = Source.HeightPixels();
    if (Picture) SDL_SetTextureScaleMode(Picture.get(), SDL_ScaleModeNearest);
  }
  HasPicture = Picture && Upload(Source);
  From = RectOf(FromRect);
  To = RectOf(ToRect);
  Draw(Labels);
}

bool SdlPlatform::Upload(const Canvas& Source) {
  const int Pitch = Source.WidthPixels() * static_cast<int>(sizeof(int32_t));
  if (PictureFormat == CanvasFormat) return SDL_UpdateTexture(Picture.get(), nullptr, Source.Pixels(), Pitch) == 0;
  void* Pixels = nullptr;
  int TexturePitch = 0;
  if (SDL_LockTexture(Picture.get(), nullptr, &Pixels, &TexturePitch) != 0) return false;
  const bool Converted = SDL_ConvertPixels(Source.WidthPixels(), Source.HeightPixels(), CanvasFormat, Source.Pixels(),
                                           Pitch, PictureFormat, Pixels, TexturePitch) == 0;
  SDL_UnlockTexture(Picture.get());
  return Converted;
}

void SdlPlatform::Repaint(const LabelSet& Labels) { Draw(Labels); }

void SdlPlatform::Draw(const LabelSet& Labels) {
  const bool Shows = HasPicture && From.w > 0 && From.h > 0 && To.w > 0 && To.h > 0;
  SDL_SetRenderDrawColor(Renderer.get(), 0, 0, 0, 255);
  if (Shows && Chosen == PresentPath::Software) {
    // Drawing in software the window keeps its pixels, and the picture covers the field whole:
    // only the rest needs the black background, which spares a full-screen fill every tick.
    int W = 0;
    int H = 0;
    SDL_GetRendererOutputSize(Renderer.get(), &W, &H);
    const int Right = To.x + To.w;
    const int Bottom = To.y + To.h;
    const std::array<SDL_Rect, 4> Around{SDL_Rect{Right, 0, W - Right, H}, SDL_Rect{0, Bottom, Right, H - Bottom},
                                         SDL_Rect{0, 0, To.x, Bottom}, SDL_Rect{To.x, 0, To.w, To.y}};
    for (const SDL_Rect& R : Around) {
      if (R.w > 0 && R.h > 0) SDL_RenderFillRect(Renderer.get(), &R);
    }
  } else {
    SDL_RenderClear(Renderer.get());
  }
  if (Shows) SDL_RenderCopy(Renderer.get(), Picture.get(), &From, &To);
  Painter->Draw(Labels);
  SDL_RenderPresent(Renderer.get());
}

void SdlPlatform::Unload() {
  Unloaded = true;
  SDL_HideWindow(Shell.get());
}

int SdlPlatform::SecondsSinceMidnight() const {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
}

void SdlPlatform::Show() {
  SDL_ShowWindow(Shell.get());
  SDL_RaiseWindow(Shell.get());
}

}  // namespace zintel
