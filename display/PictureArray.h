#pragma once
// The window's six picture boxes, picBG(0) to picBG(5), and the field behind the game as it
// stands every tick: the cleared canvas, the border and the backdrop shrunk into the play area.
// That is the same tick after tick, so it is drawn once per backdrop and bounds; after that
// each tick copies back only the rows the last one drew over, pixel for pixel the same.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "display/PictureSet.h"

namespace zintel {

class PictureArray {
 public:
  explicit PictureArray(PictureSet Pictures);

  const Canvas& operator[](size_t Index) const { return Pictures[Index]; }

  // Stretches the whole of picture Index into Area of Picture1.
  void DrawInto(Canvas& Picture1, size_t Index, PixelRect Area);

  // Replaces every pixel of Picture1 with the field behind the game: black, the border from
  // (MinX, MinY) to (MaxX, MaxY), and Backdrop (or none, below 0) inside it.
  void DrawField(Canvas& Picture1, int16_t Backdrop, int16_t MinX, int16_t MinY, int16_t MaxX, int16_t MaxY);

 private:
  struct Shrink {
    PixelRect Area;
    Canvas Pixels;
  };
  struct Field {
    int16_t Backdrop;
    std::array<int16_t, 4> Bounds;
    Canvas Pixels;
    uint64_t Mark;  // new with every field drawn, so a canvas can tell it has this one
  };

  PictureSet Pictures;
  std::array<std::optional<Shrink>, PictureCount> Shrinks;
  std::optional<Field> Drawn;
};

}  // namespace zintel
