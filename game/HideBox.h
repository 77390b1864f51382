#pragma once
// The dark square that grows in the middle of the field as the player falls behind. Balls
// inside it are neither drawn nor seen by the computer.

#include <cstdint>

#include "game/Checked.h"

namespace zintel {

class Canvas;

struct HideBox {
  double BoxLeft;
  double BoxRight;
  double BoxTop;
  double BoxBottom;

  // The test a ball passes to be seen: outside the box on some side.
  Test Shows(Int16 X, Int16 Y) const {
    return {X.Value < BoxLeft || X.Value > BoxRight || Y.Value < BoxTop || Y.Value > BoxBottom, X.Ok && Y.Ok};
  }
};

// Side of the box in twips for this many points down; -1 for no box.
double BoxSizeFor(int32_t PointsDown);
// The box of that size centred on the canvas's middle (not the play area's).
HideBox HideBoxOf(double BoxSize, const Canvas& Picture1);

}  // namespace zintel
