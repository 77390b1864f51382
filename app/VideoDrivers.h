#pragma once
// The window systems the game opens its window on. Left to itself SDL would fall back to a
// driver that draws nowhere, and the game would run unseen instead of saying there is no display.

namespace zintel {

inline constexpr const char* VideoDrivers = "x11,wayland";

}  // namespace zintel
