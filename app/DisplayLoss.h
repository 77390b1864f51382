#pragma once
// What the game does when the X server goes away under it: it says so on one line and ends
// with status 1. Left to Xlib, the words depend on how the connection broke (one line or
// two, in Xlib's own terms).

namespace zintel {

// Takes over Xlib's handling of a broken connection. Call once the display is open on X11.
void EndOnLostDisplay();

// The one line the game says when the display has gone.
inline constexpr char LostDisplayLine[] = "zintel: the connection to the display was lost\n";

}  // namespace zintel
