#pragma once
// The pictures the game carries, each drawn into a Drawing of its own size in grey levels, where
// 1 is the picture's brightest colour. The icon is drawn straight into palette indices.

#include <cstdint>
#include <vector>

#include "Drawing.h"

namespace picgen {

void DrawBrickWall(Drawing& D);     // picBG(0)
void DrawCircuitBoard(Drawing& D);  // picBG(1)
void DrawBuildingSite(Drawing& D);  // picBG(2)
void DrawJetFighters(Drawing& D);   // picBG(3)
void DrawDomeCity(Drawing& D);      // picBG(4)
void DrawEnding(Drawing& D);        // picBG(5)

// The icon's 16-colour palette (the standard VGA colours, in the order icons use) and its picture:
// 32 x 32 palette indices, with IconTransparent on the outer ring.
inline constexpr int IconSize = 32;
inline constexpr int IconBlack = 0;
inline constexpr int IconGreen = 10;
inline constexpr int IconTransparent = 16;  // an entry past the sixteen colours, marked transparent
std::vector<uint8_t> DrawIcon();

}  // namespace picgen
