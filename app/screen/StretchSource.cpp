#include "app/screen/StretchSource.h"

#include <cstdint>

namespace zintel {

int StretchSourceOf(int D, int Length, int Span, int Block) {
  D /= Block;
  Span /= Block;
  const uint64_t Step = (static_cast<uint64_t>(Length) << 16U) / static_cast<uint64_t>(Span);
  return static_cast<int>((Step / 2 + static_cast<uint64_t>(D) * Step) >> 16U);
}

}  // namespace zintel
