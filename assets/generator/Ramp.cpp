#include "Ramp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace picgen {

Ramp::Ramp(Channel Which, int Brightest, int TableSize)
    : Which(Which), Top(Brightest), Steps(std::min(Brightest, TableSize - 2)), BlackIndex(Steps + 1) {
  if (Brightest < 1 || Brightest > 255 || TableSize < 3) throw std::invalid_argument("bad ramp");
  Colours.assign(static_cast<size_t>(TableSize), Rgb{0, 0, 0});
  Colours[0] = Rgb{255, 255, 255};
  for (int K = 1; K <= Steps; ++K) {
    const auto V = static_cast<uint8_t>(Brightest - (K - 1));
    Colours[static_cast<size_t>(K)] = Which == Channel::Green ? Rgb{0, V, 0} : Rgb{V, 0, 0};
  }
}

uint8_t Ramp::IndexOf(double Level) const {
  const long V = std::lround(std::clamp(Level, 0.0, 1.0) * Top);
  const int Lowest = Top - Steps + 1;  // the dimmest value on the ramp
  if (V <= 0 || (V < Lowest && 2 * V < Lowest)) return static_cast<uint8_t>(BlackIndex);
  return IndexOfValue(static_cast<int>(std::max<long>(V, Lowest)));
}

uint8_t Ramp::IndexOfValue(int Value) const {
  if (Value == 0) return static_cast<uint8_t>(BlackIndex);
  if (Value > Top || Value < Top - Steps + 1) throw std::invalid_argument("value off the ramp");
  return static_cast<uint8_t>(Top - Value + 1);
}

int Ramp::ValueOf(int Index) const {
  const Rgb& C = Colours[static_cast<size_t>(Index)];
  return Which == Channel::Green ? C.G : C.R;
}

}  // namespace picgen
