#pragma once
// Which source pixel a stretched picture shows where: the window's drawing and the fingers'
// columns (TouchSteer) share it, so a finger points at the column it sees.

namespace zintel {

// The source pixel destination pixel D shows when Length source pixels are stretched over Span:
// SDL steps through the source in 16.16 fixed point, starting half a step in, so each pixel
// takes the source pixel under its centre. At a desktop's scale, Block window pixels make one
// logical pixel each way: the stretch is worked out in logical pixels and each of them drawn as a
// Block x Block block, so the picture at a scale is the picture at 1 with every pixel enlarged.
int StretchSourceOf(int D, int Length, int Span, int Block = 1);

}  // namespace zintel
