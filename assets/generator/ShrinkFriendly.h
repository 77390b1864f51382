#pragma once
// The game shrinks every backdrop from 108 x 103 into the 91 x 86 play area by ANDing the source
// pixels that land on one destination pixel. Two neighbouring greens such as 32 and 31 AND to
// black, so a smooth picture comes out speckled. This pass nudges each merged group by a few
// levels so that its AND comes out at the group's darkest value, which the eye reads as a plain
// shrink; single pixels and black are left alone.

#include <vector>

namespace picgen {

// Values are channel values (0 black to Brightest), row after row. Pixels at Brightest keep it.
void EaseTheShrink(std::vector<int>& Values, int Width, int Height, int IntoWidth, int IntoHeight, int Brightest);

}  // namespace picgen
