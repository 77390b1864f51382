#pragma once
// The computer's paddle at the top: it chases the nearest rising ball in its cone, or else
// drifts towards the side with more balls. It sees only what the player sees.

#include "game/GameState.h"
#include "game/HideBox.h"

namespace zintel {

void Steer(GameState& S, const HideBox& Box);

}  // namespace zintel
