#include "display/PictureArray.h"

#include <utility>

namespace zintel {

PictureArray::PictureArray(PictureSet Pictures) : Pictures(std::move(Pictures)) {}

void PictureArray::DrawInto(Canvas& Picture1, size_t Index, PixelRect Area) {
  const Canvas& Picture = Pictures[Index];
  std::optional<Shrink>& Cached = Shrinks[Index];
  if (!Cached || !(Cached->Area == Area)) {
    Canvas Pixels(Area.Width, Area.Height);
    Pixels.StretchFrom(Picture, {0, 0, Picture.WidthPixels(), Picture.HeightPixels()},
                       {0, 0, Area.Width, Area.Height});
    Cached.emplace(Shrink{Area, std::move(Pixels)});
  }
  Picture1.StretchFrom(Cached->Pixels, {0, 0, Area.Width, Area.Height}, Area);
}

}  // namespace zintel
