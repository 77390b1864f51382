// The window layer's own rules, without a display: the timer's pace and the choice of how the
// picture gets onto the screen.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "app/PresentPath.h"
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

}  // namespace
}  // namespace zintel
