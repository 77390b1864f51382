// When the page's repeating timer is found out of step with the ticks' deadlines, and when a
// late wake is only a busy page.
#include "app/web/TimerStep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace zintel {
namespace {

using namespace std::chrono_literals;
using Time = TimerStep::Time;

constexpr Time Period = 12ms;

// A wake of the repeating timer that ran the tick due at Deadline, Late after it.
bool TickWake(TimerStep& Step, Time Deadline, Time Late) {
  return Step.KeptAfter(Deadline, Deadline + Late, Deadline + Period, Period);
}

TEST(TimerStep, LateWakesPutTheTimerOutOfStepOnlyWhenTheyGoOn) {
  struct Case {
    const char* Name;
    std::vector<Time> Lateness;  // of each wake in turn, each running a tick
    std::vector<bool> InStep;    // after each
  };
  const std::vector<Case> Cases{
      {"on time, and early as a tick may be", {0ms, 300us, -500us}, {true, true, true}},
      {"a quarter of an interval late is in step", {3ms, 3ms, 3ms, 3ms, 3ms}, {true, true, true, true, true}},
      {"late three times is a busy page", {5ms, 11ms, 4ms}, {true, true, true}},
      {"late a fourth time in a row is out of step", {5ms, 5ms, 5ms, 5ms}, {true, true, true, false}},
      {"one wake on time starts the count again", {5ms, 5ms, 5ms, 1ms, 5ms, 5ms, 5ms}, {true, true, true, true, true, true, true}},
  };
  for (const Case& C : Cases) {
    TimerStep Step;
    for (size_t I = 0; I < C.Lateness.size(); ++I) {
      const Time Deadline = 1s + static_cast<int>(I) * Period;
      EXPECT_EQ(TickWake(Step, Deadline, C.Lateness[I]), C.InStep[I]) << C.Name << ", wake " << I;
    }
  }
}

TEST(TimerStep, AFreshStartForgetsTheLateWakes) {
  TimerStep Step;
  for (int I = 0; I < 3; ++I) ASSERT_TRUE(TickWake(Step, 1s + I * Period, 6ms));
  Step.Started();
  for (int I = 3; I < 6; ++I) EXPECT_TRUE(TickWake(Step, 1s + I * Period, 6ms)) << "wake " << I;
}

TEST(TimerStep, AWakeWithNoTickDueIsInStepOnlyJustAfterAKeysPassTookTheTick) {
  const Time Deadline = 1s;  // of the tick a key's pass just took; the next is a period on
  const Time Next = Deadline + Period;
  TimerStep Step;
  EXPECT_TRUE(Step.KeptAfter(Next, Deadline + 2ms, Next, Period));
  EXPECT_FALSE(Step.KeptAfter(Next, Deadline + 4ms, Next, Period)) << "the timer wakes between the ticks";
  EXPECT_FALSE(Step.KeptAfter(Next, Next - 1ms, Next, Period)) << "the timer wakes just before the tick may run";
  EXPECT_FALSE(Step.KeptAfter(std::nullopt, Deadline, Next, Period)) << "no tick was due before the pass";
}

}  // namespace
}  // namespace zintel
