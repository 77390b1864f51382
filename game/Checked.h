#pragma once
// The game's numbers have fixed widths, and the widths are part of its rules: positions and
// velocities are 16-bit (room to spare on a field 1620 twips wide), the blip count is a byte, the
// score 32-bit. The tick runs under a resume-next rule, so that nothing a tick computes can stop
// the game: a statement whose arithmetic overflows, or that names a ball outside the tables, has
// no effect and the tick goes on, and an If whose test fails is entered. So no value ever wraps
// round, and balls that fall far enough to overflow the ending test's 16-bit sum still bring the
// ending. These few helpers carry the rule, so each statement of the tick keeps its plain
// arithmetic and the rule is written once.

#include <cstdint>
#include <limits>

namespace zintel {

// A 16-bit value computed under the resume-next rule; Ok turns false once any step failed.
struct Int16 {
  int32_t Value = 0;
  bool Ok = true;

  constexpr Int16() = default;
  // Implicit on purpose: literals and 16-bit fields take part in expressions as they stand.
  constexpr Int16(int32_t V)  // NOLINT(google-explicit-constructor)
      : Value(V), Ok(V >= std::numeric_limits<int16_t>::min() && V <= std::numeric_limits<int16_t>::max()) {
    if (!Ok) Value = 0;
  }
  static constexpr Int16 Failed() {
    Int16 F;
    F.Ok = false;
    return F;
  }
};

constexpr Int16 WhenOk(Int16 R, bool Ok) { return Ok ? R : Int16::Failed(); }
constexpr Int16 operator+(Int16 A, Int16 B) { return WhenOk(Int16(A.Value + B.Value), A.Ok && B.Ok); }
constexpr Int16 operator-(Int16 A, Int16 B) { return WhenOk(Int16(A.Value - B.Value), A.Ok && B.Ok); }
constexpr Int16 operator-(Int16 A) { return WhenOk(Int16(-A.Value), A.Ok); }
constexpr Int16 Abs(Int16 A) { return WhenOk(Int16(A.Value < 0 ? -A.Value : A.Value), A.Ok); }

// The test of an If. A test that failed to evaluate still enters the If.
struct Test {
  bool Value = false;
  bool Ok = true;
};

constexpr bool Enters(Test T) { return !T.Ok || T.Value; }
constexpr Test operator<(Int16 A, Int16 B) { return {A.Value < B.Value, A.Ok && B.Ok}; }
constexpr Test operator<=(Int16 A, Int16 B) { return {A.Value <= B.Value, A.Ok && B.Ok}; }
constexpr Test operator>(Int16 A, Int16 B) { return {A.Value > B.Value, A.Ok && B.Ok}; }
constexpr Test operator>=(Int16 A, Int16 B) { return {A.Value >= B.Value, A.Ok && B.Ok}; }
constexpr Test operator==(Int16 A, Int16 B) { return {A.Value == B.Value, A.Ok && B.Ok}; }
// Or and And always evaluate both sides, never stopping early; a failure on either side fails the
// whole test, which is then entered.
constexpr Test operator|(Test A, Test B) { return {A.Value || B.Value, A.Ok && B.Ok}; }
constexpr Test operator&(Test A, Test B) { return {A.Value && B.Value, A.Ok && B.Ok}; }

// Assignments: a failed value leaves the target as it was.
constexpr void Let(int16_t& Target, Int16 V) {
  if (V.Ok) Target = static_cast<int16_t>(V.Value);
}
constexpr void LetByte(uint8_t& Target, int64_t V) {
  if (V >= 0 && V <= std::numeric_limits<uint8_t>::max()) Target = static_cast<uint8_t>(V);
}
constexpr void LetLong(int32_t& Target, int64_t V) {
  if (V >= std::numeric_limits<int32_t>::min() && V <= std::numeric_limits<int32_t>::max()) {
    Target = static_cast<int32_t>(V);
  }
}

// Booleans are 16-bit: True is all bits set, and Not complements every bit.
using Boolean = int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;
constexpr Boolean Not(Boolean B) { return static_cast<Boolean>(~B); }
constexpr Test Is(Boolean B) { return {B != False, true}; }

}  // namespace zintel
