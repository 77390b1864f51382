#pragma once
// The labels' text as the player should see it: each line drawn in Terminus's 8 x 16 strike, or
// on a screen at twice the desktop's scale its 16 x 32 one, compared pixel for pixel with the
// screen.

#include <string>

#include "tests/support/Shot.h"

namespace zintel::e2e {

using support::Shot;

// Whether the screen shows exactly this text, green on black, with its top-left corner at
// (Left, Top): every pixel of its 8 x 16 cells (16 x 32 at Scale 2), letters and gaps alike.
bool ShowsText(const Shot& S, int Left, int Top, const std::string& Text, int Scale = 1);
// Whether the cells of Count characters at (Left, Top) are all black.
bool Blank(const Shot& S, int Left, int Top, int Count, int Scale = 1);

}  // namespace zintel::e2e
