// The window layer's own rules, without a display: the timer's pace, the choice of how the
// picture gets onto the screen, and the desktop's scale: its rounding, and the labels' letters
// drawn at it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/DesktopScale.h"
#include "app/labels/LabelFont.h"
#include "app/screen/PresentPath.h"
#include "app/TickPacer.h"

namespace zintel {
namespace {

using namespace std::chrono_literals;
using Time = TickPacer::Time;

TEST(TickPacer, LateWakeUpsDoNotAddUp) {
  // Every wake-up comes up to 0.9 ms late, as sleeping does on a busy machine; the ticks still
  // keep to the 10 ms grid, so 1000 ticks take 10 s and not 10.9 s.
  const Time Start = 5s;
  TickPacer Pacer(Start, 10ms);
  std::mt19937 Rnd(7);
  std::uniform_int_distribution<int> Late(0, 900);
  Time Now = Start;
  int Ticks = 0;
  while (Ticks < 1000) {
    Now = Pacer.Deadline() + std::chrono::microseconds(Late(Rnd));
    ASSERT_TRUE(Pacer.Due(Now));
    Pacer.Ticked(Now);
    ++Ticks;
    ASSERT_FALSE(Pacer.Due(Now)) << "two ticks at once after tick " << Ticks;
  }
  EXPECT_EQ(Pacer.Deadline(), Start + 1001 * 10ms);
}

TEST(TickPacer, ATickLateByLessThanAPeriodKeepsTheGridAndAStallStartsAfresh) {
  struct Case {
    Time Lateness;
    Time NextDeadline;  // from the moment the late tick ran
  };
  for (const Case C : {Case{3ms, 7ms}, Case{9900us, 100us}, Case{10ms, 10ms}, Case{15ms, 10ms}, Case{2s, 10ms}}) {
    TickPacer Pacer(0s, 10ms);
    const Time Ran = Pacer.Deadline() + C.Lateness;
    Pacer.Ticked(Ran);
    EXPECT_EQ(Pacer.Deadline() - Ran, C.NextDeadline) << "late by " << C.Lateness.count() << " ns";
    EXPECT_FALSE(Pacer.Due(Ran)) << "a burst after a tick late by " << C.Lateness.count() << " ns";
  }
}

TEST(TickPacer, AClockThatWentBackStartsTheTicksAfresh) {
  TickPacer Pacer(30s, 10ms);
  // Stepped back 30 s: the tick is due at once, and the next one a period later.
  ASSERT_TRUE(Pacer.Due(1s));
  Pacer.Ticked(1s + 1ms);
  EXPECT_EQ(Pacer.Deadline(), 1s + 10ms);
  // Back by less than a period, the deadline stands.
  EXPECT_FALSE(Pacer.Due(1s + 1ms));
  EXPECT_EQ(Pacer.Deadline(), 1s + 10ms);
}

TEST(TickPacer, TicksUpToEarlyBeforeTheirDeadlineKeepTheGrid) {
  // A page's timer wakes in whole milliseconds: every tick runs anywhere from 0.5 ms early to
  // 0.4 ms late, in one wake-up each, and 1000 of them still take exactly 10 s.
  const Time Start = 5s;
  TickPacer Pacer(Start, 10ms, 500us);
  EXPECT_FALSE(Pacer.Due(Start + 10ms - 501us)) << "due more than Early before its deadline";
  std::mt19937 Rnd(7);
  std::uniform_int_distribution<int> Off(-500, 400);
  for (int Ticks = 1; Ticks <= 1000; ++Ticks) {
    const Time Now = Pacer.Deadline() + std::chrono::microseconds(Off(Rnd));
    ASSERT_TRUE(Pacer.Due(Now)) << "tick " << Ticks << " not due";
    Pacer.Ticked(Now);
    ASSERT_FALSE(Pacer.Due(Now)) << "two ticks at once after tick " << Ticks;
  }
  EXPECT_EQ(Pacer.Deadline(), Start + 1001 * 10ms);
}

TEST(PresentPath, SoftwareOpenGLIsToldFromAGraphicsCard) {
  struct Case {
    const char* GlRenderer;
    bool Software;
  };
  for (const Case C : {
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Software Rasterizer", true},
           Case{"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
           Case{"D3D12 (Microsoft Basic Render Driver)", true},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           // A real card whose driver names the LLVM it compiles shaders with.
           Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
           Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
           Case{"virgl (Intel(R) UHD Graphics 630 (CFL GT2))", false},
       }) {
    EXPECT_EQ(IsSoftwareRasterizer(C.GlRenderer), C.Software) << C.GlRenderer;
  }
}

TEST(DesktopScale, RoundsToAWholeScaleOfOneOrMore) {
  struct Case {
    double Ratio;
    int Scale;
  };
  // Xft.dpi over 96: 96, 120, 144, 168, 192, 240, 288; and what no desktop should say.
  for (const Case C :
       {Case{1.0, 1}, Case{1.25, 1}, Case{1.49, 1}, Case{1.5, 2}, Case{1.75, 2}, Case{2.0, 2}, Case{2.5, 3},
        Case{3.0, 3}, Case{0.5, 1}, Case{0.0, 1}, Case{-2.0, 1}, Case{1000.0, 64},
        Case{std::numeric_limits<double>::quiet_NaN(), 1}, Case{std::numeric_limits<double>::infinity(), 1}}) {
    EXPECT_EQ(WholeScale(C.Ratio), C.Scale) << C.Ratio;
  }
}

// The 8-bit pixels of a rendered line, row after row, ink as 1 and the background as 0.
std::vector<int> InkOf(const SDL_Surface* Line) {
  std::vector<int> Ink;
  const auto* Rows = static_cast<const Uint8*>(Line->pixels);
  for (int Y = 0; Y < Line->h; ++Y) {
    for (int X = 0; X < Line->w; ++X) Ink.push_back(Rows[static_cast<size_t>(Y) * Line->pitch + X] != 0 ? 1 : 0);
  }
  return Ink;
}

TEST(LabelFont, AtAScaleTheLettersAreThatManyTimesAsLargeAndTheCellStaysTheSame) {
  const LabelFont One(1);
  const LabelFont Two(2);
  const LabelFont Three(3);
  const std::string Text = "Score: -14";
  const SdlHandle<SDL_Surface> Small = One.Render(Text);
  const SdlHandle<SDL_Surface> Large = Two.Render(Text);
  const SdlHandle<SDL_Surface> Repeated = Three.Render(Text);
  ASSERT_TRUE(Small && Large && Repeated);
  for (const LabelFont* F : {&One, &Two, &Three}) {
    EXPECT_EQ(F->CharWidth(), 8) << "at " << F->Scale();
    EXPECT_EQ(F->LineHeight(), 16) << "at " << F->Scale();
  }
  EXPECT_EQ(Small->w, 80);
  EXPECT_EQ(Small->h, 16);

  // At 2, Terminus's own 16 x 32 letters: drawn anew, not the small ones enlarged.
  EXPECT_EQ(Large->w, 160);
  EXPECT_EQ(Large->h, 32);
  TTF_Font* Strike = TTF_OpenFont("/usr/share/fonts/opentype/terminus/terminus-normal.otb", 8);
  ASSERT_NE(Strike, nullptr);
  const SdlHandle<SDL_Surface> Own(TTF_RenderUTF8_Solid(Strike, Text.c_str(), SDL_Color{0, 145, 0, 255}));
  TTF_CloseFont(Strike);
  ASSERT_TRUE(Own);
  EXPECT_EQ(InkOf(Large.get()), InkOf(Own.get()));

  // At 3 Terminus has no strike of 24 x 48: each small pixel becomes 3 x 3, the colour key kept.
  ASSERT_EQ(Repeated->w, 240);
  ASSERT_EQ(Repeated->h, 48);
  const std::vector<int> SmallInk = InkOf(Small.get());
  const std::vector<int> LargeInk = InkOf(Repeated.get());
  int Wrong = 0;
  for (int Y = 0; Y < Repeated->h; ++Y) {
    for (int X = 0; X < Repeated->w; ++X) {
      Wrong +=
          LargeInk[static_cast<size_t>(Y) * Repeated->w + X] != SmallInk[static_cast<size_t>(Y / 3) * Small->w + X / 3];
    }
  }
  EXPECT_EQ(Wrong, 0);
  Uint32 SmallKey = 0;
  Uint32 LargeKey = 0;
  ASSERT_EQ(SDL_GetColorKey(Small.get(), &SmallKey), 0);
  ASSERT_EQ(SDL_GetColorKey(Repeated.get(), &LargeKey), 0);
  EXPECT_EQ(SmallKey, LargeKey);
}

TEST(LabelFont, TerminusStrikesByHeight) {
  EXPECT_EQ(TerminusStrikeOfHeight(16), 2);
  EXPECT_EQ(TerminusStrikeOfHeight(32), 8);
  EXPECT_EQ(TerminusStrikeOfHeight(12), 0);
  EXPECT_EQ(TerminusStrikeOfHeight(48), -1);
  EXPECT_EQ(TerminusStrikeOfHeight(30), -1);
}

}  // namespace
}  // namespace zintel
