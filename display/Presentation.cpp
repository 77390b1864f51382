#include "display/Presentation.h"

#include "display/Labels.h"

namespace zintel {

Presentation PresentationOf(const Canvas& Source, int W, int H) {
  // The five columns right of the border are always black and never shown.
  constexpr int HiddenColumns = 5;
  const double Pixel = TwipsPerPixel;
  return {{0, 0, RoundHalfEven(Source.Width() / Pixel - HiddenColumns), RoundHalfEven(Source.Height() / Pixel)},
          FieldOnWindow(W, H)};
}

PixelRect FieldOnWindow(int W, int H) {
  const double Pixel = TwipsPerPixel;
  return {0, 0, RoundHalfEven((W - StripWidth) / Pixel), RoundHalfEven(H / Pixel)};
}

}  // namespace zintel
