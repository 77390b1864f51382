#pragma once
// The window's six picture boxes, picBG(0) to picBG(5), and the backdrops as they stand inside
// the border. Each tick draws a backdrop shrunk into the play area; the shrink is the same every
// tick, so it is made once per picture and area and then only copied, pixel for pixel the same.

#include <array>
#include <cstddef>
#include <optional>

#include "display/PictureSet.h"

namespace zintel {

class PictureArray {
 public:
  explicit PictureArray(PictureSet Pictures);

  const Canvas& operator[](size_t Index) const { return Pictures[Index]; }

  // Stretches the whole of picture Index into Area of Picture1.
  void DrawInto(Canvas& Picture1, size_t Index, PixelRect Area);

 private:
  struct Shrink {
    PixelRect Area;
    Canvas Pixels;
  };

  PictureSet Pictures;
  std::array<std::optional<Shrink>, PictureCount> Shrinks;
};

}  // namespace zintel
