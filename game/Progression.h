#pragma once
// How the game moves on from tick to tick: par and points down, which backdrop, the collapse
// under gravity, the ending, and the blips that every two points of best score add.

#include <cstdint>

#include "game/GameState.h"

namespace zintel {

inline constexpr int16_t NoBackdrop = -1;

// How far the score lies below the par the blip count implies.
int32_t PointsDownOf(const GameState& S);
// Backdrop for the blip count, NoBackdrop for one or two blips.
int16_t BackdropFor(uint8_t BlipCount);
// From twenty blips on gravity is forced on; below that only the S key switches it.
void ForceGravity(GameState& S);
// True once the mean height of balls 0-2 has fallen far below the field in gravity mode.
bool EndingReached(const GameState& S);
// Keeps the best score and sets the blip count from it.
void GrowBlipCount(GameState& S);

}  // namespace zintel
