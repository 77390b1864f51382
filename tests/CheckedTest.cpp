// The resume-next rule: a 16-bit or byte overflow, or a ball number past the tables, leaves the
// target as it was; a test that fails to evaluate enters its If.
#include <gtest/gtest.h>

#include "game/Checked.h"
#include "game/GameState.h"

namespace zintel {
namespace {

TEST(Checked, ArithmeticThatLeaves16BitsLeavesTheTargetAlone) {
  struct Case {
    Int16 Value;
    bool Ok;
  };
  const Case Cases[] = {
      {Int16(32767) + 0, true},     {Int16(32767) + 1, false},   {Int16(-32768) - 1, false},
      {Int16(-32768) + 1, true},    {-Int16(-32768), false},     {Abs(Int16(-32768)), false},
      {Abs(Int16(-32767)), true},   {Int16(40000) - 10000, false},  // a failed step poisons the rest
      {Int16(20000) + 20000 - 20000, false},
  };
  for (const Case& C : Cases) {
    int16_t Target = 123;
    Let(Target, C.Value);
    EXPECT_EQ(C.Value.Ok, C.Ok);
    if (!C.Ok) {
      EXPECT_EQ(Target, 123);
    }
  }
}

TEST(Checked, ByteAndLongAssignmentsKeepTheirTargetOnOverflow) {
  uint8_t Blips = 7;
  LetByte(Blips, 256);
  EXPECT_EQ(Blips, 7);
  LetByte(Blips, 255);
  EXPECT_EQ(Blips, 255);
  int32_t Score = INT32_MIN;
  LetLong(Score, int64_t{Score} - 1);
  EXPECT_EQ(Score, INT32_MIN);
}

TEST(Checked, AFailedTestEntersItsIf) {
  EXPECT_TRUE(Enters(Int16(32767) + 1 < 0));
  EXPECT_TRUE(Enters((Int16(1) < 0) | (Int16(32767) + 1 > 0)));
  EXPECT_FALSE(Enters((Int16(1) < 0) | (Int16(2) < 0)));
  EXPECT_FALSE(Enters((Int16(1) > 0) & (Int16(2) < 0)));
}

TEST(Checked, BallTablesFailOutsideTheirEntries) {
  BallTable Table;
  Table.Let(249, 5);
  Table.Let(250, 6);
  Table.Let(-1, 6);
  EXPECT_EQ(Table(249).Value, 5);
  EXPECT_FALSE(Table(250).Ok);
  EXPECT_FALSE(Table(-1).Ok);
  EXPECT_TRUE(Enters(Table(250) > 0));
}

TEST(Checked, BooleansNegateByComplement) {
  EXPECT_EQ(Not(True), False);
  EXPECT_EQ(Not(Not(True)), True);
  EXPECT_EQ(Not(False), True);
}

}  // namespace
}  // namespace zintel
