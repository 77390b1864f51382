#pragma once
// The desktop's scale as a whole number: every system says how large its logical pixel is in its
// own way (a resolution against 96 dots per inch, a ratio of pixels), and the game draws only at
// whole multiples so that text and blocks stay crisp.

#include <cmath>

namespace zintel {

// Ratio rounded to the nearest whole number, and 1 for anything below 1.5 or not a number.
inline int WholeScale(double Ratio) {
  if (!std::isfinite(Ratio) || Ratio < 1.5) return 1;
  return Ratio > 64.0 ? 64 : static_cast<int>(std::lround(Ratio));
}

}  // namespace zintel
