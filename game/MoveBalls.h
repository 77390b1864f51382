#pragma once
// One step of every ball in play: walls, solid pixels of the canvas, both paddles, and the
// score. In gravity mode the balls just fall.

#include "game/GameState.h"

namespace zintel {

class Canvas;

// A colour above full green (any blue, or green 255 with some red) turns a ball.
inline constexpr int32_t SolidThreshold = 65280;

// Picture1 still holds what the previous tick drew.
void MoveBalls(GameState& S, const Canvas& Picture1, Boolean Ending);

}  // namespace zintel
