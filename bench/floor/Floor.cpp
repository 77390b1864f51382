// The floor: the least a program can do to show what the game shows, at the game's pace. The
// same full-screen window, the same 108 x 103 canvas uploaded and stretched without smoothing
// over the field, the same seven labels in the same font with one caption new on every tick,
// and no game rules at all. Whatever the game costs above this, the game's own code costs.
//
//   zintel_floor --path=software|default --interval-ms=N [--texture=window|canvas]
//
// "software" is SDL's software renderer drawing straight into the window's surface
// (framebuffer acceleration off); "default" is whatever SDL picks by itself (OpenGL here).
// The canvas goes into a texture of the window's own pixel format, converted on the way up
// (11 124 pixels), because then the stretch over the screen is a plain copy: on the software
// path a texture in the canvas's packed colour makes SDL convert every pixel of the screen
// instead, more than twice the cost of the whole copy. "--texture=canvas" measures that. Runs until SDL_QUIT
// (SIGTERM or SIGINT give one) and hands its present moments over as PresentLog says.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "bench/PresentLog.h"
#include "display/Labels.h"

namespace {

using zintel::bench::MonotonicNanoseconds;

constexpr int CanvasWidth = 108;
constexpr int CanvasHeight = 103;
constexpr int ShownColumns = 103;  // the canvas less its five always-black columns
constexpr int CharWidth = 8;
constexpr int LineHeight = 16;
constexpr const char* FontPath = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
constexpr int FontStrike = 2;  // the 8 x 16 strike of the bitmap font

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "zintel_floor: %s: %s\n", What, SDL_GetError());
  std::exit(1);
}

struct Options {
  bool Software = true;
  bool WindowFormat = true;
  int IntervalMs = 0;
};

Options Parse(int Argc, char** Argv) {
  Options O;
  for (int I = 1; I < Argc; ++I) {
    const std::string_view A = Argv[I];
    if (A == "--path=software") O.Software = true;
    else if (A == "--path=default") O.Software = false;
    else if (A == "--texture=canvas") O.WindowFormat = false;
    else if (A == "--texture=window") O.WindowFormat = true;
    else if (A.starts_with("--interval-ms=")) O.IntervalMs = std::atoi(Argv[I] + 14);
    else {
      std::fprintf(stderr, "zintel_floor: unknown argument %s\n", Argv[I]);
      std::exit(2);
    }
  }
  if (O.IntervalMs <= 0) {
    std::fprintf(stderr, "zintel_floor: --interval-ms=N is needed\n");
    std::exit(2);
  }
  return O;
}

// One shown line of a label, rendered once per caption.
struct LineTexture {
  SDL_Texture* Texture = nullptr;
  SDL_Rect Where{};
};

class LabelTextures {
 public:
  LabelTextures(SDL_Renderer* Renderer, TTF_Font* Font) : Renderer(Renderer), Font(Font) {}
  LabelTextures(const LabelTextures&) = delete;
  LabelTextures& operator=(const LabelTextures&) = delete;
  ~LabelTextures() { Drop(); }

  void Render(const zintel::Label& L) {
    Drop();
    if (!L.Visible) return;
    const SDL_Color Green{0, 145, 0, 255};
    int Row = 0;
    for (const std::string& Text : zintel::ShownLines(L, CharWidth, LineHeight)) {
      SDL_Surface* Surface = TTF_RenderUTF8_Solid(Font, Text.c_str(), Green);
      if (Surface == nullptr) Fail("cannot render a label");
      LineTexture Line;
      Line.Texture = SDL_CreateTextureFromSurface(Renderer, Surface);
      if (Line.Texture == nullptr) Fail("cannot make a label texture");
      Line.Where = {L.Left / 15, L.Top / 15 + Row * LineHeight, Surface->w, Surface->h};
      SDL_FreeSurface(Surface);
      Lines.push_back(Line);
      ++Row;
    }
  }
  void Draw() const {
    for (const LineTexture& Line : Lines) SDL_RenderCopy(Renderer, Line.Texture, nullptr, &Line.Where);
  }

 private:
  void Drop() {
    for (LineTexture& Line : Lines) SDL_DestroyTexture(Line.Texture);
    Lines.clear();
  }
  SDL_Renderer* Renderer;
  TTF_Font* Font;
  std::vector<LineTexture> Lines;
};

// A field to show: a border and a dim pattern, like a backdrop behind the border.
std::vector<uint32_t> MakeCanvas() {
  std::vector<uint32_t> Pixels(CanvasWidth * CanvasHeight, 0);
  for (int Y = 5; Y <= 93; ++Y) {
    for (int X = 5; X <= 98; ++X) {
      const bool Edge = X == 5 || X == 98 || Y == 5 || Y == 93;
      Pixels[Y * CanvasWidth + X] = Edge ? 170u << 8 : static_cast<uint32_t>((X * 7 + Y * 3) % 60) << 8;
    }
  }
  return Pixels;
}

void SleepUntil(int64_t Deadline) {
  timespec At{static_cast<time_t>(Deadline / 1000000000), static_cast<long>(Deadline % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &At, nullptr) == EINTR) {
  }
}

}  // namespace

int main(int Argc, char** Argv) {
  const Options O = Parse(Argc, Argv);
  zintel::bench::PresentLog Log;

  // No display must fail here, not fall back to an invisible offscreen window.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (O.Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("cannot open the display");
  if (TTF_Init() != 0) Fail("cannot start the font library");
  TTF_Font* Font = TTF_OpenFont(FontPath, FontStrike);
  if (Font == nullptr) Fail("cannot open the font");

  SDL_Window* Window = SDL_CreateWindow("Zintel", 0, 0, 0, 0, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (Window == nullptr) Fail("cannot create the window");
  SDL_Renderer* Renderer = SDL_CreateRenderer(Window, -1, O.Software ? Uint32{SDL_RENDERER_SOFTWARE} : Uint32{0});
  if (Renderer == nullptr) Fail("cannot create the renderer");
  SDL_ShowCursor(SDL_DISABLE);

  int W = 0;
  int H = 0;
  SDL_GetWindowSize(Window, &W, &H);
  const Uint32 TextureFormat = O.WindowFormat ? SDL_GetWindowPixelFormat(Window) : Uint32{SDL_PIXELFORMAT_XBGR8888};
  SDL_Texture* Canvas =
      SDL_CreateTexture(Renderer, TextureFormat, SDL_TEXTUREACCESS_STREAMING, CanvasWidth, CanvasHeight);
  if (Canvas == nullptr) Fail("cannot create the canvas texture");
  std::vector<uint32_t> Pixels = MakeCanvas();
  std::vector<uint32_t> Converted(Pixels.size());
  const SDL_Rect From{0, 0, ShownColumns, CanvasHeight};
  const SDL_Rect To{0, 0, (W * 15 - zintel::StripWidth) / 15, H};

  zintel::LabelSet Labels;
  zintel::LayOut(Labels, W * 15, H * 15);
  Labels.Label7.Visible = false;  // at par, as in play
  std::deque<LabelTextures> Textures;
  for (const zintel::Label* L : Labels.All()) {
    Textures.emplace_back(Renderer, Font);
    Textures.back().Render(*L);
  }
  LabelTextures& Changing = Textures[4];  // Label5, the score

  const int64_t Interval = static_cast<int64_t>(O.IntervalMs) * 1000000;
  int64_t Deadline = MonotonicNanoseconds();
  long Tick = 0;
  for (;;) {
    SDL_Event Event;
    while (SDL_PollEvent(&Event) != 0) {
      if (Event.type == SDL_QUIT) {
        Log.HandOver();
        SDL_Quit();
        return 0;
      }
    }

    // Something on the field moves, as the balls do.
    const int At = (7 + Tick % 90) + 50 * CanvasWidth;
    Pixels[At] = 145u << 8;
    Labels.Label5.Caption = "Score: " + std::to_string(Tick);
    Changing.Render(Labels.Label5);

    if (O.WindowFormat) {
      SDL_ConvertPixels(CanvasWidth, CanvasHeight, SDL_PIXELFORMAT_XBGR8888, Pixels.data(), CanvasWidth * 4,
                        TextureFormat, Converted.data(), CanvasWidth * 4);
      SDL_UpdateTexture(Canvas, nullptr, Converted.data(), CanvasWidth * 4);
    } else {
      SDL_UpdateTexture(Canvas, nullptr, Pixels.data(), CanvasWidth * 4);
    }
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Canvas, &From, &To);
    for (const LabelTextures& L : Textures) L.Draw();
    SDL_RenderPresent(Renderer);
    Log.Presented();
    Pixels[At] = 0;
    ++Tick;

    // Sleep to the next tick; a tick more than one interval late starts the count afresh.
    Deadline += Interval;
    const int64_t Now = MonotonicNanoseconds();
    if (Now > Deadline + Interval) Deadline = Now;
    SleepUntil(Deadline);
  }
}
