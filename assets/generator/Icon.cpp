// The window's icon: the playing field in miniature, bright green on black.

#include <cstddef>

#include "Subjects.h"

namespace picgen {
namespace {

void Fill(std::vector<uint8_t>& Icon, int Left, int Top, int Right, int Bottom, uint8_t Index) {
  for (int Y = Top; Y <= Bottom; ++Y) {
    for (int X = Left; X <= Right; ++X) Icon[static_cast<size_t>(Y) * IconSize + X] = Index;
  }
}

}  // namespace

std::vector<uint8_t> DrawIcon() {
  std::vector<uint8_t> Icon(static_cast<size_t>(IconSize) * IconSize, IconTransparent);
  Fill(Icon, 1, 1, 30, 30, IconGreen);  // the walls
  Fill(Icon, 2, 2, 29, 29, IconBlack);
  Fill(Icon, 16, 3, 26, 4, IconGreen);   // the computer's paddle
  Fill(Icon, 14, 20, 16, 22, IconGreen);  // a ball
  Fill(Icon, 6, 27, 16, 28, IconGreen);   // the player's paddle
  return Icon;
}

}  // namespace picgen
