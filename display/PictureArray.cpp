#include "display/PictureArray.h"

#include <atomic>
#include <utility>

#include "display/Scene.h"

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

void PictureArray::DrawField(Canvas& Picture1, int16_t Backdrop, int16_t MinX, int16_t MinY, int16_t MaxX,
                             int16_t MaxY) {
  const std::array<int16_t, 4> Bounds{MinX, MinY, MaxX, MaxY};
  if (!Drawn || Drawn->Backdrop != Backdrop || Drawn->Bounds != Bounds ||
      Drawn->Pixels.WidthPixels() != Picture1.WidthPixels() || Drawn->Pixels.HeightPixels() != Picture1.HeightPixels()) {
    Canvas Pixels(Picture1.WidthPixels(), Picture1.HeightPixels());
    Pixels.Clear();
    Pixels.Box(MinX, MinY, MaxX, MaxY, BorderColour);
    if (Backdrop > -1 && Backdrop < PictureCount) {
      DrawInto(Pixels, static_cast<size_t>(Backdrop), BackdropArea(MinX, MinY, MaxX, MaxY));
    }
    static std::atomic<uint64_t> FieldsDrawn{0};
    Drawn.emplace(Field{Backdrop, Bounds, std::move(Pixels), ++FieldsDrawn});
  }
  // Only the rows the last tick drew over go back, not the whole field.
  Picture1.RestoreFrom(Drawn->Pixels, Drawn->Mark);
}

}  // namespace zintel
