// Bytes in, a whole game out: the first bytes pick the clock the game is seeded from and the
// screen it runs on, the rest are key presses, window events and runs of ticks. After every
// tick the game's rules must still hold; the sanitizers catch whatever the rules don't say.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Form1.h"
#include "app/input/KeyCodes.h"
#include "app/NullPlatform.h"
#include "assets/Pictures.h"
#include "tests/soak/Chaser.h"
#include "tests/soak/GameWatch.h"

namespace {

using namespace zintel;

// Screens in pixels: the three the pace is chosen for, and some it is not.
struct Screen {
  int Width;
  int Height;
};
constexpr Screen Screens[] = {{640, 480}, {800, 600},  {1024, 768}, {1920, 1080},
                              {720, 480}, {1152, 864}, {320, 200},  {3840, 2160}};

// The keys the game answers to, with their neighbours and the lower-case letters.
constexpr int16_t GameKeys[] = {KeyLeft, KeyRight, KeyP, KeyS, KeyEscape, 38, 40, 'p'};

// Enough ticks for a chasing player to reach the collapse and the ending, few enough to stay quick.
constexpr long TickBudget = 4000;

class Input {
 public:
  Input(const uint8_t* Data, size_t Size) : Data(Data), Size(Size) {}
  bool Empty() const { return At >= Size; }
  uint8_t Byte() { return At < Size ? Data[At++] : 0; }
  uint16_t Word() {
    const unsigned Low = Byte();
    const unsigned High = Byte();
    return static_cast<uint16_t>(Low | (High << 8U));
  }

 private:
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
};

[[noreturn]] void Broken(const std::string& What, long Ticks) {
  std::fprintf(stderr, "zintel fuzz: after tick %ld: %s\n", Ticks, What.c_str());
  std::abort();
}

// The game's own pictures, decoded once: their solid pixels are walls the balls bounce off.
const PictureSet& Pictures() {
  static const PictureSet Decoded = LoadPictures();
  return Decoded;
}

class Run {
 public:
  Run(int Clock, Screen On)
      : Window(On.Width * TwipsPerPixel, On.Height * TwipsPerPixel, Clock), Form(Window, Pictures()) {
    Form.Form_Load();
    Form.Form_Activate();
    if (Window.CursorCount >= -5) Broken("the pointer still shows after activation", 0);
  }

  // False once the budget is spent.
  bool Ticks(long Count) {
    for (long I = 0; I < Count; ++I) {
      if (Done >= TickBudget) return false;
      Watch.BeforeTick(Form, Window);
      Form.Timer1_Timer();
      ++Done;
      const std::string Fault = Watch.AfterTick(Form, Window);
      if (!Fault.empty()) Broken(Fault, Done);
    }
    return true;
  }

  // Plays like someone following the ball, up to three steps a tick.
  bool Chase(long Count) {
    for (long I = 0; I < Count; ++I) {
      for (int Step = 0; Step < 3; ++Step) {
        const int16_t Key = watch::ChaseKey(Form.State);
        if (Key == 0) break;
        Form.Form_KeyDown(Key, 0);
      }
      if (!Ticks(1)) return false;
    }
    return true;
  }

  // False once the window is gone.
  bool Key(int16_t Code) {
    Form.Form_KeyDown(Code, 0);
    if (Code != KeyEscape) return true;
    const std::string Fault = watch::AfterEscape(Window);
    if (!Fault.empty()) Broken(Fault, Done);
    return false;
  }

  void Resize(int WidthPixels, int HeightPixels) {
    const GameState Before = Form.State;
    Window.SetWindowBounds(0, 0, WidthPixels * TwipsPerPixel, HeightPixels * TwipsPerPixel);
    Form.Form_Resize();
    if (!watch::SameState(Before, Form.State)) Broken("a resize moved the play area or the balls", Done);
  }

  void Activate() {
    Form.Form_Activate();
    if (Window.CursorCount >= -5) Broken("the pointer shows after activation", Done);
  }

 private:
  NullPlatform Window;
  Form1 Form;
  watch::GameWatch Watch;
  long Done = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Input In(Data, Size);
  const uint32_t Clock = In.Word() | (uint32_t{In.Byte()} << 16U);
  const Screen On = Screens[In.Byte() % (sizeof Screens / sizeof Screens[0])];
  Run Game(static_cast<int>(Clock % 86400), On);

  bool Going = true;
  while (Going && !In.Empty()) {
    const uint8_t Op = In.Byte();
    if (Op < 0x40) {
      Going = Game.Ticks(Op + 1);
    } else if (Op < 0x50) {
      Going = Game.Ticks(((Op & 0x0FU) + 1) * 32L);
    } else if (Op < 0x60) {
      Going = Game.Chase(((Op & 0x0FU) + 1) * 16L);
    } else if (Op < 0x80) {
      const int16_t Code = GameKeys[Op & 0x07U];
      const int Repeats = 1 << ((Op >> 3U) & 0x03U);
      for (int I = 0; I < Repeats && Going; ++I) Going = Game.Key(Code);
    } else if (Op < 0x90) {
      Going = Game.Key(static_cast<int16_t>(In.Word()));
    } else if (Op == 0x90) {
      Game.Activate();
    } else if (Op == 0x91) {
      const int Width = In.Word();
      const int Height = In.Word();
      Game.Resize(Width, Height);
    } else {
      Going = Game.Ticks(1);
    }
  }
  return 0;
}
