// The floor: the least a program can do to show what the game shows, at the game's pace. The
// same full-screen window, the same 108 x 103 canvas uploaded and stretched without smoothing
// over the field, the same seven labels in the same font with one caption new on every tick,
// and no game rules at all. Whatever the game costs above this, the game's own code costs.
//
//   zintel_floor --path=software|default|surface --interval-ms=N [--texture=window|canvas] [--blips=N]
//
// "software" is SDL's software renderer drawing straight into the window's surface
// (framebuffer acceleration off); "default" is whatever SDL picks by itself (OpenGL here);
// "surface" needs no renderer at all: the first picture is stretched by this program straight
// into the window's surface, each source row widened once and then copied down the rows it
// covers, and the labels are copied in as ready-made pixels; after it, a tick fills only the
// screen rectangles of the canvas pixels that changed and sends only those and the score, the
// least that can reach the screen.
// --blips=N (default 1) moves N pixels across the field, each along a row of its own, as the
// game's balls move.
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

enum class Path { Software, Default, Surface };

struct Options {
  Path Chosen = Path::Software;
  bool WindowFormat = true;
  int IntervalMs = 0;
  int Blips = 1;
};

Options Parse(int Argc, char** Argv) {
  Options O;
  for (int I = 1; I < Argc; ++I) {
    const std::string_view A = Argv[I];
    if (A == "--path=software")
      O.Chosen = Path::Software;
    else if (A == "--path=default")
      O.Chosen = Path::Default;
    else if (A == "--path=surface")
      O.Chosen = Path::Surface;
    else if (A == "--texture=canvas")
      O.WindowFormat = false;
    else if (A == "--texture=window")
      O.WindowFormat = true;
    else if (A.starts_with("--interval-ms="))
      O.IntervalMs = std::atoi(Argv[I] + 14);
    else if (A.starts_with("--blips="))
      O.Blips = std::atoi(Argv[I] + 8);
    else {
      std::fprintf(stderr, "zintel_floor: unknown argument %s\n", Argv[I]);
      std::exit(2);
    }
  }
  if (O.IntervalMs <= 0) {
    std::fprintf(stderr, "zintel_floor: --interval-ms=N is needed\n");
    std::exit(2);
  }
  if (O.Blips < 1 || O.Blips > 20) {
    std::fprintf(stderr, "zintel_floor: --blips=N takes 1 to 20\n");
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
  std::vector<uint32_t> Pixels(static_cast<size_t>(CanvasWidth) * CanvasHeight, 0);
  for (int Y = 5; Y <= 93; ++Y) {
    for (int X = 5; X <= 98; ++X) {
      const bool Edge = X == 5 || X == 98 || Y == 5 || Y == 93;
      Pixels[Y * CanvasWidth + X] = Edge ? 170u << 8 : static_cast<uint32_t>((X * 7 + Y * 3) % 60) << 8;
    }
  }
  return Pixels;
}

// The moving pixels: blip K steps one column a tick along a row of its own, each row four
// canvas rows from the last, so that every blip changes rows of its own.
class Blips {
 public:
  explicit Blips(int Count) : Count(Count), Under(static_cast<size_t>(Count)) {}

  // The canvas offset of blip K at the given tick.
  static int At(int K, long Tick) {
    const int Row = 8 + (42 + K * 4) % 84;
    return 7 + static_cast<int>((Tick + static_cast<long>(K) * 17) % 90) + Row * CanvasWidth;
  }
  int Size() const { return Count; }
  void Put(std::vector<uint32_t>& Pixels, long Tick) {
    for (int K = 0; K < Count; ++K) {
      uint32_t& P = Pixels[static_cast<size_t>(At(K, Tick))];
      Under[static_cast<size_t>(K)] = P;
      P = 145u << 8;
    }
  }
  void Take(std::vector<uint32_t>& Pixels, long Tick) const {
    for (int K = Count - 1; K >= 0; --K) Pixels[static_cast<size_t>(At(K, Tick))] = Under[static_cast<size_t>(K)];
  }

 private:
  int Count;
  std::vector<uint32_t> Under;
};

void SleepUntil(int64_t Deadline) {
  timespec At{static_cast<time_t>(Deadline / 1000000000), static_cast<long>(Deadline % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &At, nullptr) == EINTR) {
  }
}

// Sleeps to the next tick; a tick more than one interval late starts the count afresh.
void SleepToNextTick(int64_t& Deadline, int64_t Interval) {
  Deadline += Interval;
  const int64_t Now = MonotonicNanoseconds();
  if (Now > Deadline + Interval) Deadline = Now;
  SleepUntil(Deadline);
}

// The canvas's packed red + 256 green + 65536 blue as the window's 0x00RRGGBB.
uint32_t Swizzled(uint32_t P) { return ((P & 0xFFu) << 16) | (P & 0xFF00u) | ((P >> 16) & 0xFFu); }

// A label line in the window's format, the font's background already the window's black.
struct LinePixels {
  SDL_Surface* Surface = nullptr;
  SDL_Rect Where{};
};

std::vector<LinePixels> RenderLabel(const zintel::Label& L, TTF_Font* Font, const SDL_PixelFormat* Format) {
  std::vector<LinePixels> Lines;
  if (!L.Visible) return Lines;
  const SDL_Color Green{0, 145, 0, 255};
  int Row = 0;
  for (const std::string& Text : zintel::ShownLines(L, CharWidth, LineHeight)) {
    SDL_Surface* Solid = TTF_RenderUTF8_Solid(Font, Text.c_str(), Green);
    if (Solid == nullptr) Fail("cannot render a label");
    SDL_SetColorKey(Solid, SDL_FALSE, 0);
    Solid->format->palette->colors[0] = SDL_Color{0, 0, 0, 255};
    LinePixels Line{SDL_ConvertSurface(Solid, Format, 0),
                    {L.Left / 15, L.Top / 15 + Row * LineHeight, Solid->w, Solid->h}};
    SDL_FreeSurface(Solid);
    if (Line.Surface == nullptr) Fail("cannot convert a label");
    Lines.push_back(Line);
    ++Row;
  }
  return Lines;
}

void Free(std::vector<LinePixels>& Lines) {
  for (LinePixels& Line : Lines) SDL_FreeSurface(Line.Surface);
  Lines.clear();
}

// The first of the screen's Length pixels that shows source pixel I of Count, stretched as
// Count * D / Length picks them.
int FirstShowing(int I, int Count, int Length) { return (I * Length + Count - 1) / Count; }

int RunOnSurface(SDL_Window* Window, TTF_Font* Font, const Options& O, zintel::bench::PresentLog& Log) {
  SDL_ShowCursor(SDL_DISABLE);
  SDL_Surface* Screen = SDL_GetWindowSurface(Window);
  if (Screen == nullptr) Fail("cannot get the window's surface");
  if (Screen->format->BytesPerPixel != 4 || Screen->format->Rmask != 0xFF0000u || Screen->format->Gmask != 0xFF00u) {
    std::fprintf(stderr, "zintel_floor: the window's surface is not 0x00RRGGBB\n");
    return 1;
  }
  const int W = Screen->w;
  const int H = Screen->h;
  const int FieldWidth = (W * 15 - zintel::StripWidth) / 15;
  std::vector<uint32_t> Pixels = MakeCanvas();
  std::vector<int> Column(static_cast<size_t>(FieldWidth));
  for (int X = 0; X < FieldWidth; ++X) Column[static_cast<size_t>(X)] = X * ShownColumns / FieldWidth;

  zintel::LabelSet Labels;
  zintel::LayOut(Labels, W * 15, H * 15);
  Labels.Label7.Visible = false;
  std::vector<std::vector<LinePixels>> Lines;
  for (const zintel::Label* L : Labels.All()) Lines.push_back(RenderLabel(*L, Font, Screen->format));
  SDL_FillRect(Screen, nullptr, 0);
  for (const auto& Label : Lines) {
    for (const LinePixels& Line : Label) {
      SDL_Rect To = Line.Where;
      SDL_BlitSurface(Line.Surface, nullptr, Screen, &To);
    }
  }
  const zintel::Label& Score = Labels.Label5;
  // The score's one shown line: its box's full height would reach into the blip count below it.
  const SDL_Rect ScoreBox{Score.Left / 15, Score.Top / 15, Score.Width / 15, LineHeight};
  bool Whole = true;  // the first picture goes up whole
  Blips Moving(O.Blips);
  std::vector<SDL_Rect> Changed;

  const int64_t Interval = static_cast<int64_t>(O.IntervalMs) * 1000000;
  int64_t Deadline = MonotonicNanoseconds();
  long Tick = 0;
  for (;;) {
    SDL_Event Event;
    while (SDL_PollEvent(&Event) != 0) {
      if (Event.type == SDL_QUIT) {
        for (auto& Label : Lines) Free(Label);
        Log.HandOver();
        SDL_Quit();
        return 0;
      }
      if (Event.type == SDL_WINDOWEVENT && Event.window.event == SDL_WINDOWEVENT_EXPOSED) Whole = true;
    }

    Moving.Put(Pixels, Tick);
    Labels.Label5.Caption = "Score: " + std::to_string(Tick);
    Free(Lines[4]);
    Lines[4] = RenderLabel(Labels.Label5, Font, Screen->format);

    if (SDL_MUSTLOCK(Screen)) SDL_LockSurface(Screen);
    Changed.clear();
    if (Whole) {
      auto* Out = static_cast<uint8_t*>(Screen->pixels);
      int Widened = -1;
      const uint32_t* Last = nullptr;
      for (int Y = 0; Y < H; ++Y) {
        const int Source = Y * CanvasHeight / H;
        auto* Row = reinterpret_cast<uint32_t*>(Out + static_cast<ptrdiff_t>(Y) * Screen->pitch);
        if (Source == Widened) {
          std::memcpy(Row, Last, static_cast<size_t>(FieldWidth) * 4);
          continue;
        }
        const uint32_t* In = &Pixels[static_cast<size_t>(Source) * CanvasWidth];
        for (int X = 0; X < FieldWidth; ++X) Row[X] = Swizzled(In[Column[static_cast<size_t>(X)]]);
        Widened = Source;
        Last = Row;
      }
    } else {
      // Where each blip was and where it is now; nothing else on the field changed.
      for (int K = 0; K < Moving.Size(); ++K) {
        for (const long T : {Tick - 1, Tick}) {
          const int At = Blips::At(K, T);
          const int X = At % CanvasWidth;
          const int Y = At / CanvasWidth;
          const int Left = FirstShowing(X, ShownColumns, FieldWidth);
          const int Top = FirstShowing(Y, CanvasHeight, H);
          SDL_Rect R{Left, Top, FirstShowing(X + 1, ShownColumns, FieldWidth) - Left,
                     FirstShowing(Y + 1, CanvasHeight, H) - Top};
          SDL_FillRect(Screen, &R, Swizzled(Pixels[static_cast<size_t>(At)]));
          Changed.push_back(R);
        }
      }
    }
    SDL_FillRect(Screen, &ScoreBox, 0);
    for (const LinePixels& Line : Lines[4]) {
      SDL_Rect To = Line.Where;
      SDL_BlitSurface(Line.Surface, nullptr, Screen, &To);
    }
    if (SDL_MUSTLOCK(Screen)) SDL_UnlockSurface(Screen);
    if (Whole) {
      SDL_UpdateWindowSurface(Window);
      Whole = false;
    } else {
      Changed.push_back(ScoreBox);
      SDL_UpdateWindowSurfaceRects(Window, Changed.data(), static_cast<int>(Changed.size()));
    }
    Log.Presented();
    Moving.Take(Pixels, Tick);
    ++Tick;

    SleepToNextTick(Deadline, Interval);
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
  if (O.Chosen != Path::Default) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("cannot open the display");
  if (TTF_Init() != 0) Fail("cannot start the font library");
  TTF_Font* Font = TTF_OpenFont(FontPath, FontStrike);
  if (Font == nullptr) Fail("cannot open the font");

  // Without a window manager nothing enlarges a full-screen window: it is made the screen's size.
  SDL_Rect Screen{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(0, &Screen) != 0) Fail("cannot read the screen's size");
  SDL_Window* Window = SDL_CreateWindow("Zintel", 0, 0, Screen.w, Screen.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (Window == nullptr) Fail("cannot create the window");
  if (O.Chosen == Path::Surface) return RunOnSurface(Window, Font, O, Log);
  const bool Software = O.Chosen == Path::Software;
  SDL_Renderer* Renderer = SDL_CreateRenderer(Window, -1, Software ? Uint32{SDL_RENDERER_SOFTWARE} : Uint32{0});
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
  Blips Moving(O.Blips);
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
    Moving.Put(Pixels, Tick);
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
    Moving.Take(Pixels, Tick);
    ++Tick;

    SleepToNextTick(Deadline, Interval);
  }
}
