#pragma once
// Both paddles are held inside the play area with the same uneven margins: a paddle's centre
// stays 60 twips from the left bound and 45 from the right.

#include "game/Checked.h"

namespace zintel {

inline constexpr int PaddleLeftMargin = 60;
inline constexpr int PaddleRightMargin = 45;
inline constexpr int PaddleHalfLength = 45;

constexpr void ClampPaddle(int16_t& PaddleX, int16_t MinX, int16_t MaxX) {
  if (Enters(Int16(PaddleX) - PaddleLeftMargin < MinX)) Let(PaddleX, Int16(MinX) + PaddleLeftMargin);
  if (Enters(Int16(PaddleX) + PaddleRightMargin > MaxX)) Let(PaddleX, Int16(MaxX) - PaddleRightMargin);
}

}  // namespace zintel
