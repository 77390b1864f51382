#pragma once
// The six pictures the window carries: five backdrops and the ending picture.

#include <array>

#include "display/Canvas.h"

namespace zintel {

inline constexpr int PictureCount = 6;
inline constexpr int EndingPicture = 5;
using PictureSet = std::array<Canvas, PictureCount>;

}  // namespace zintel
