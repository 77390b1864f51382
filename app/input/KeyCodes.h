#pragma once
// The virtual-key codes the game answers to. Letters are the upper-case code whatever Shift or
// Caps Lock say.

#include <cstdint>

namespace zintel {

inline constexpr int16_t KeyEscape = 27;
inline constexpr int16_t KeyLeft = 37;
inline constexpr int16_t KeyRight = 39;
// Up and Down: the game ignores them; a replay on screen steps its speed with them.
inline constexpr int16_t KeyUp = 38;
inline constexpr int16_t KeyDown = 40;
// The game ignores these too; a replay on screen goes back and on with them.
inline constexpr int16_t KeyPageUp = 33;
inline constexpr int16_t KeyPageDown = 34;
inline constexpr int16_t KeyEnd = 35;
inline constexpr int16_t KeyHome = 36;
inline constexpr int16_t KeyP = 80;
inline constexpr int16_t KeyS = 83;

}  // namespace zintel
