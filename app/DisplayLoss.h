#pragma once
// What the game does when its display goes away under it: it says so on one line and ends with
// status 1. Left to the window system's own library, the words would depend on how the
// connection broke, and the game might not end at all.

namespace zintel {

// Takes over what happens when the display is lost. Call once the display is open on Driver,
// SDL's current video driver.
void EndOnLostDisplay(const char* Driver);

// The one line the game says when the display has gone.
inline constexpr char LostDisplayLine[] = "zintel: the connection to the display was lost\n";

}  // namespace zintel
