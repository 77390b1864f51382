// The presses held controller inputs make, worked out by hand: a table of holds and releases over
// time, and the presses each gives. Each case is asked twice: by a loop that asks every
// millisecond, which must see each press at its own moment, and by one that asks only once at
// the end, which must still get every press, in the same order.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/input/KeyCodes.h"
#include "app/input/KeyRepeat.h"
#include "app/input/StickSide.h"

namespace zintel {
namespace {

using namespace std::chrono_literals;
using Time = KeyRepeat::Time;

enum class Act { Hold, Release, Unplug };

struct Step {
  int At;  // ms
  Act What;
  int16_t Key;
  Holder Who;
};

struct Press {
  int At;  // ms
  int16_t Key;
  bool operator==(const Press&) const = default;
};

void PrintTo(const Press& P, std::ostream* Out) { *Out << P.Key << "@" << P.At; }

struct Case {
  const char* Name;
  std::vector<Step> Steps;
  int End;  // ms
  std::vector<Press> Expected;
  RepeatPace Pace = {500ms, 40ms};
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Name; }

constexpr Holder DpadLeft{1, 13};
constexpr Holder StickLeft{1, 100};
constexpr Holder DpadRight{1, 14};
constexpr Holder OtherDpadLeft{2, 13};
constexpr Holder Start{1, 6};

bool RepeatsFor(int16_t Key) { return Key == KeyLeft || Key == KeyRight; }

void Apply(KeyRepeat& R, const Step& S) {
  const Time Now = std::chrono::milliseconds(S.At);
  switch (S.What) {
    case Act::Hold:
      R.Hold(S.Key, RepeatsFor(S.Key), S.Who, Now);
      break;
    case Act::Release:
      R.Release(S.Key, S.Who, Now);
      break;
    case Act::Unplug:
      R.ReleasePad(S.Who.Pad, Now);
      break;
  }
}

// Holds and releases Key by Who every Period ms from First to Last: a controller chattering.
std::vector<Step> Chatter(int16_t Key, Holder Who, int First, int Last, int Period) {
  std::vector<Step> Steps;
  for (int T = First; T <= Last; T += Period) {
    Steps.push_back({T, Act::Hold, Key, Who});
    Steps.push_back({T + Period / 2, Act::Release, Key, Who});
  }
  return Steps;
}

// Key at every moment in Ats.
std::vector<Press> At(int16_t Key, const std::vector<int>& Ats) {
  std::vector<Press> Presses;
  Presses.reserve(Ats.size());
  for (const int T : Ats) Presses.push_back({T, Key});
  return Presses;
}

std::vector<Press> Join(std::vector<Press> A, const std::vector<Press>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

class Repeat : public testing::TestWithParam<Case> {};

TEST_P(Repeat, GivesThePressesAHeldKeyWould) {
  const Case& C = GetParam();
  KeyRepeat Prompt(C.Pace);
  std::vector<Press> Seen;
  size_t Next = 0;
  for (int T = 0; T <= C.End; ++T) {
    while (Next < C.Steps.size() && C.Steps[Next].At == T) Apply(Prompt, C.Steps[Next++]);
    for (const int16_t Key : Prompt.TakeDue(std::chrono::milliseconds(T))) Seen.push_back({T, Key});
  }
  EXPECT_EQ(Seen, C.Expected) << "asked every millisecond";

  KeyRepeat Late(C.Pace);
  for (const Step& S : C.Steps) Apply(Late, S);
  const std::vector<int16_t> Keys = Late.TakeDue(std::chrono::milliseconds(C.End));
  std::vector<int16_t> ExpectedKeys;
  for (const Press& P : C.Expected) ExpectedKeys.push_back(P.Key);
  EXPECT_EQ(Keys, ExpectedKeys) << "asked once, at the end";
}

const std::vector<Case> Cases = {
    {"ATapPressesOnce",
     {{0, Act::Hold, KeyLeft, DpadLeft}, {100, Act::Release, KeyLeft, DpadLeft}},
     2000,
     At(KeyLeft, {0})},
    {"AHoldRepeatsAfterTheDelayAtTheInterval",
     {{0, Act::Hold, KeyLeft, DpadLeft}, {690, Act::Release, KeyLeft, DpadLeft}},
     2000,
     At(KeyLeft, {0, 500, 540, 580, 620, 660})},
    {"AStickStuckAtFullTravelIsOneLongHold",
     {{0, Act::Hold, KeyRight, StickLeft}},
     1000,
     At(KeyRight, {0, 500, 540, 580, 620, 660, 700, 740, 780, 820, 860, 900, 940, 980})},
    {"AHeldButtonDoesNotRepeat", {{0, Act::Hold, KeyP, Start}, {1500, Act::Release, KeyP, Start}}, 2000, At(KeyP, {0})},
    {"DpadAndStickTogetherAreOneHold",
     {{0, Act::Hold, KeyLeft, DpadLeft},
      {100, Act::Hold, KeyLeft, StickLeft},
      {300, Act::Release, KeyLeft, DpadLeft},
      {610, Act::Release, KeyLeft, StickLeft}},
     2000,
     At(KeyLeft, {0, 500, 540, 580})},
    {"TwoControllersBothSteer",
     {{0, Act::Hold, KeyLeft, DpadLeft},
      {100, Act::Release, KeyLeft, DpadLeft},
      {1000, Act::Hold, KeyLeft, OtherDpadLeft},
      {1100, Act::Release, KeyLeft, OtherDpadLeft}},
     2000,
     At(KeyLeft, {0, 1000})},
    {"TwoControllersHoldingTheSameKeyRepeatOnce",
     {{0, Act::Hold, KeyLeft, DpadLeft}, {200, Act::Hold, KeyLeft, OtherDpadLeft}},
     620,
     At(KeyLeft, {0, 500, 540, 580, 620})},
    {"OnlyTheKeyPressedLastRepeats",
     {{0, Act::Hold, KeyLeft, DpadLeft},
      {600, Act::Hold, KeyRight, DpadRight},
      {800, Act::Release, KeyRight, DpadRight},
      {1500, Act::Release, KeyLeft, DpadLeft}},
     2000,
     Join(At(KeyLeft, {0, 500, 540, 580}), At(KeyRight, {600}))},
    {"AControllerPulledOutLetsGoOfWhatItHeld",
     {{0, Act::Hold, KeyLeft, DpadLeft}, {0, Act::Hold, KeyP, Start}, {600, Act::Unplug, 0, DpadLeft}},
     3000,
     Join(At(KeyLeft, {0}), Join(At(KeyP, {0}), At(KeyLeft, {500, 540, 580})))},
    {"PullingOutOneControllerLeavesTheOthersHold",
     {{0, Act::Hold, KeyLeft, DpadLeft}, {0, Act::Hold, KeyLeft, OtherDpadLeft}, {510, Act::Unplug, 0, DpadLeft}},
     600,
     At(KeyLeft, {0, 500, 540, 580})},
    {"ATapTooSoonAfterThePressIsPutOffNotLost",
     {{0, Act::Hold, KeyLeft, DpadLeft},
      {5, Act::Release, KeyLeft, DpadLeft},
      {10, Act::Hold, KeyLeft, DpadLeft},
      {15, Act::Release, KeyLeft, DpadLeft}},
     1000,
     At(KeyLeft, {0, 40})},
    // Crossing and recrossing the dead zone every 2 ms: no faster than a held key repeats.
    {"ChatterPressesAtMostOncePerInterval", Chatter(KeyRight, StickLeft, 0, 198, 2), 1000,
     At(KeyRight, {0, 40, 80, 120, 160, 200})},
    {"HundredsOfButtonPressesASecondPressAtMostOncePerInterval", Chatter(KeyP, Start, 0, 98, 2), 1000,
     At(KeyP, {0, 40, 80, 120})},
    {"ADelayShorterThanTheIntervalStillWaitsTheInterval",
     {{0, Act::Hold, KeyLeft, DpadLeft}, {100, Act::Release, KeyLeft, DpadLeft}},
     1000,
     At(KeyLeft, {0, 40, 80}),
     RepeatPace{10ms, 40ms}},
    {"LettingGoOfWhatIsNotHeldChangesNothing",
     {{0, Act::Release, KeyLeft, DpadLeft},
      {5, Act::Unplug, 0, DpadLeft},
      {10, Act::Hold, KeyLeft, DpadLeft},
      {20, Act::Release, KeyLeft, StickLeft}},
     520,
     At(KeyLeft, {10, 510})},
};

INSTANTIATE_TEST_SUITE_P(Cases, Repeat, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& I) { return std::string(I.param.Name); });

struct StickCase {
  int Before;
  int Value;
  int Side;
};

TEST(StickSide, PointsPastAQuarterAndLetsGoOnlyInsideThreeSixteenths) {
  const StickCase Cases[] = {
      {0, 0, 0},      {0, 8191, 0},    {0, 8192, 1},  {0, -8192, -1}, {0, -8191, 0},
      {0, 32767, 1},  {0, -32768, -1}, {1, 6144, 1},  {1, 6143, 0},   {-1, -6144, -1},
      {-1, -6143, 0}, {1, -8192, -1},  {-1, 8192, 1}, {1, -7000, 0},  {-1, 7000, 0},
  };
  for (const StickCase& C : Cases) {
    EXPECT_EQ(StickSide(C.Before, C.Value), C.Side) << "from " << C.Before << " at " << C.Value;
  }
  // Trembling either side of the quarter, a pointed stick stays pointed.
  int Side = 0;
  for (int I = 0; I < 100; ++I) Side = StickSide(Side, I % 2 == 0 ? 8300 : 8000);
  EXPECT_EQ(Side, 1);
}

}  // namespace
}  // namespace zintel
