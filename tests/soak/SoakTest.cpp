// A million ticks of play with random keys: the game's rules hold on every tick and the memory
// it holds does not creep. Games that reach their ending are closed and a new one is started,
// so the long run passes through every stage of a game many times over.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/Form1.h"
#include "app/input/KeyCodes.h"
#include "app/NullPlatform.h"
#include "assets/Pictures.h"
#include "tests/soak/Chaser.h"
#include "tests/soak/GameWatch.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZINTEL_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZINTEL_SOAK_UNDER_ASAN 1
#endif
#endif

#ifdef ZINTEL_SOAK_UNDER_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zintel {
namespace {

// Bytes the program holds on the heap right now, counted by the allocator itself.
size_t HeapInUse() {
#ifdef ZINTEL_SOAK_UNDER_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Resident memory in kilobytes, as the system sees it.
long ResidentKilobytes() {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  while (std::getline(Status, Line)) {
    if (Line.rfind("VmRSS:", 0) == 0) return std::stol(Line.substr(6));
  }
  return -1;
}

// One game on a screen with no window, from its load to its ending.
struct Game {
  Game(const PictureSet& Pictures, int Clock) : Window(9600, 7200, Clock), Form(Window, Pictures) {
    Form.Form_Load();
    Form.Form_Activate();
  }
  NullPlatform Window;
  Form1 Form;
  watch::GameWatch Watch;
};

// Keys as a restless player gives them: mostly arrows, most of them aimed at the ball, now and
// then the pause, gravity and keys the game ignores; never Esc, which would end the run.
class Player {
 public:
  explicit Player(uint32_t Seed) : Rnd(Seed) {}

  void BetweenTicks(Form1& Form) {
    const bool Paused = Form.State.Running == False;
    // A pause lasts a few dozen ticks; a game is paused now and then.
    if (Chance(Paused ? 30 : 20000)) Form.Form_KeyDown(KeyP, 0);
    if (Chance(200000)) Form.Form_KeyDown(KeyS, 0);
    const int Presses = static_cast<int>(Rnd() % 4);
    for (int I = 0; I < Presses; ++I) {
      int16_t Key = watch::ChaseKey(Form.State);
      if (Key == 0 || Chance(4)) Key = RandomKey();
      Form.Form_KeyDown(Key, 0);
    }
  }

 private:
  bool Chance(uint32_t OneIn) { return Rnd() % OneIn == 0; }

  int16_t RandomKey() {
    const uint32_t Pick = Rnd() % 8;
    if (Pick < 3) return KeyLeft;
    if (Pick < 6) return KeyRight;
    // Any code but the ones with effects the player above already times.
    const auto Code = static_cast<int16_t>(Rnd());
    return Code == KeyEscape || Code == KeyP || Code == KeyS ? int16_t{0} : Code;
  }

  std::mt19937 Rnd;
};

TEST(Soak, AMillionTicksOfRandomKeysKeepTheRulesAndTheMemoryFlat) {
  constexpr long TotalTicks = 1000000;
  constexpr long EndingHeld = 2000;  // ticks a finished game stays on its ending picture
  constexpr long Sample = 10000;
  // Label captions change length with the score, so the heap moves by a few bytes; a leak of
  // even one byte a tick would be half a megabyte by the end.
  constexpr size_t HeapSlack = 4096;

  const PictureSet Pictures = LoadPictures();
  Player Keys(20240611);
  auto Current = std::make_unique<Game>(Pictures, 0);
  long Games = 1;
  long Endings = 0;
  long EndingTicks = 0;
  int MostBlips = 0;

  // The first half fills whatever the game keeps once made (each backdrop's shrink, say);
  // the second half may not hold more than the first ever did.
  size_t FirstHalfPeak = 0;
  size_t SecondHalfPeak = 0;
  size_t HeapAtStart = 0;
  long ResidentAtStart = 0;
  long ResidentFirstHalfPeak = 0;
  long ResidentSecondHalfPeak = 0;

  for (long Tick = 1; Tick <= TotalTicks; ++Tick) {
    Game& G = *Current;
    Keys.BetweenTicks(G.Form);
    G.Watch.BeforeTick(G.Form, G.Window);
    G.Form.Timer1_Timer();
    const std::string Fault = G.Watch.AfterTick(G.Form, G.Window);
    ASSERT_EQ(Fault, "") << "tick " << Tick << " of game " << Games;
    ASSERT_FALSE(G.Window.Unloaded);
    if (G.Form.State.BlipCount > MostBlips) MostBlips = G.Form.State.BlipCount;

    const bool ShowsEnding = G.Window.LastSource == &G.Form.picBG[EndingPicture];
    EndingTicks = ShowsEnding ? EndingTicks + 1 : 0;
    if (EndingTicks == 1) ++Endings;
    if (EndingTicks >= EndingHeld) {
      Current.reset();
      Current = std::make_unique<Game>(Pictures, static_cast<int>(Tick % 86400));
      EndingTicks = 0;
      ++Games;
    }

    if (Tick % Sample == 0) {
      const size_t Heap = HeapInUse();
      const long Resident = ResidentKilobytes();
      if (Tick == Sample) {
        HeapAtStart = Heap;
        ResidentAtStart = Resident;
      }
      size_t& Peak = Tick <= TotalTicks / 2 ? FirstHalfPeak : SecondHalfPeak;
      long& ResidentPeak = Tick <= TotalTicks / 2 ? ResidentFirstHalfPeak : ResidentSecondHalfPeak;
      if (Heap > Peak) Peak = Heap;
      if (Resident > ResidentPeak) ResidentPeak = Resident;
    }
  }

  const size_t HeapAtEnd = HeapInUse();
  const long ResidentAtEnd = ResidentKilobytes();
  std::printf("soak: %ld games, %ld endings, at most %d blips\n", Games, Endings, MostBlips);
  std::printf("soak: heap in use %zu bytes after %ld ticks, %zu at the end; peaks %zu then %zu\n", HeapAtStart, Sample,
              HeapAtEnd, FirstHalfPeak, SecondHalfPeak);
  std::printf("soak: resident %ld kB after %ld ticks, %ld kB at the end; peaks %ld then %ld kB\n", ResidentAtStart,
              Sample, ResidentAtEnd, ResidentFirstHalfPeak, ResidentSecondHalfPeak);

  // The run must have been long play, not one game stuck at its start.
  EXPECT_GE(Endings, 2);
  EXPECT_GE(MostBlips, 20);

  EXPECT_LE(SecondHalfPeak, FirstHalfPeak + HeapSlack);
  EXPECT_LE(HeapAtEnd, FirstHalfPeak + HeapSlack);
#ifndef ZINTEL_SOAK_UNDER_ASAN
  // Under AddressSanitizer freed blocks wait in quarantine and the resident size says little.
  constexpr long ResidentSlackKb = 2048;
  EXPECT_LE(ResidentSecondHalfPeak, ResidentFirstHalfPeak + ResidentSlackKb);
#endif
}

}  // namespace
}  // namespace zintel
