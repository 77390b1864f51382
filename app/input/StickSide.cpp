#include "app/input/StickSide.h"

namespace zintel {

namespace {

constexpr int Points = 32768 / 4;
constexpr int LetsGo = 32768 * 3 / 16;

}  // namespace

int StickSide(int Before, int Value) {
  const int Beyond = Before == 0 ? Points : LetsGo;
  if (Value <= -Beyond && Before <= 0) return -1;
  if (Value >= Beyond && Before >= 0) return 1;
  // Swung straight across: from one side past the quarter on the other.
  if (Value <= -Points) return -1;
  if (Value >= Points) return 1;
  return 0;
}

}  // namespace zintel
