#pragma once
// A picture of the whole screen as the X server holds it, for a test to read pixels from.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zintel::support {

// The screen's pixels, row after row, each 0xRRGGBB.
struct Shot {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;

  uint32_t At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + X]; }
};

constexpr uint32_t Rgb(int R, int G, int B) {
  return (static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) | static_cast<uint32_t>(B);
}

}  // namespace zintel::support
