#pragma once
// Every tick the whole field is drawn afresh into the canvas: border, backdrop, hiding box,
// balls, paddles. The next tick's balls read these very pixels back.

#include <cstdint>

#include "display/PictureArray.h"
#include "game/GameState.h"
#include "game/HideBox.h"

namespace zintel {

inline constexpr int32_t BorderColour = RGB(0, 170, 0);
inline constexpr int32_t BoxOutlineColour = RGB(0, 35, 0);
inline constexpr int32_t BallColour = RGB(0, 145, 0);  // balls and both paddles

// The rectangle just inside the border that a backdrop is stretched into, in pixels.
PixelRect BackdropArea(int16_t MinX, int16_t MinY, int16_t MaxX, int16_t MaxY);

// Also clamps the player's paddle into the play area before drawing it.
void DrawScene(Canvas& Picture1, PictureArray& picBG, GameState& S, int16_t Backdrop, int32_t PointsDown,
               const HideBox& Box, Boolean Ending);

}  // namespace zintel
