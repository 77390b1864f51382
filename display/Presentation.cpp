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

WindowSize SmallestWindow(const Canvas& Source) {
  const PixelRect Shown = PresentationOf(Source, 0, 0).From;
  // The layout at a height far beyond any screen, read off: the title block's foot is the free
  // band's top, and the score block stands as far above the window's foot as the band ends.
  constexpr int Tall = 1 << 24;
  LabelSet Labels;
  LayOut(Labels, StripWidth, Tall);
  const Band Free = FreeBand(Labels, Tall);
  constexpr int BandLineTwips = 16 * TwipsPerPixel;  // the labels' 16-pixel lines
  const int Height = Free.Top + BandRoomLines * BandLineTwips + (Tall - Free.Bottom);
  const int LabelsHeight = (Height + TwipsPerPixel - 1) / TwipsPerPixel;
  return {Shown.Width + StripWidth / TwipsPerPixel, LabelsHeight > Shown.Height ? LabelsHeight : Shown.Height};
}

PixelRect FieldOnWindow(int W, int H) {
  const double Pixel = TwipsPerPixel;
  return {0, 0, RoundHalfEven((W - StripWidth) / Pixel), RoundHalfEven(H / Pixel)};
}

}  // namespace zintel
