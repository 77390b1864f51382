#include "display/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace zintel {

int PixelOf(double Twips) { return static_cast<int>(std::floor(Twips / TwipsPerPixel)); }

int RoundHalfEven(double V) {
  // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
  return static_cast<int>(std::nearbyint(V));
}

Canvas::Canvas(int WidthPixels, int HeightPixels)
    : PixelWidth(WidthPixels), PixelHeight(HeightPixels),
      Raster(static_cast<size_t>(WidthPixels) * static_cast<size_t>(HeightPixels), 0),
      Written(static_cast<size_t>(std::max(HeightPixels, 0)), 1) {}

void Canvas::Clear() {
  std::fill(Raster.begin(), Raster.end(), 0);
  std::fill(Written.begin(), Written.end(), 1);
}

void Canvas::RestoreFrom(const Canvas& Base, uint64_t Mark) {
  if (Mark == 0 || Mark != RestoredFrom || Raster.size() != Base.Raster.size() || PixelWidth != Base.PixelWidth) {
    PixelWidth = Base.PixelWidth;
    PixelHeight = Base.PixelHeight;
    Raster = Base.Raster;  // the same size: reuses the canvas's pixels, allocating nothing
    Written.assign(Base.Written.size(), 0);
  } else {
    for (size_t Row = 0; Row < Written.size(); ++Row) {
      if (Written[Row] == 0) continue;
      const auto First = static_cast<ptrdiff_t>(Row) * PixelWidth;
      std::copy(Base.Raster.begin() + First, Base.Raster.begin() + First + PixelWidth, Raster.begin() + First);
      Written[Row] = 0;
    }
  }
  RestoredFrom = Mark;
}

int32_t Canvas::Pixel(int Px, int Py) const {
  return Inside(Px, Py) ? Raster[static_cast<size_t>(Py) * PixelWidth + Px] : NoPixel;
}

void Canvas::SetPixel(int Px, int Py, int32_t Colour) {
  if (!Inside(Px, Py)) return;
  Raster[static_cast<size_t>(Py) * PixelWidth + Px] = Colour;
  Touch(Py);
}

void Canvas::SetPoint(double X, double Y, int32_t Colour) { SetPixel(PixelOf(X), PixelOf(Y), Colour); }

int32_t Canvas::ReadPoint(double X, double Y) const { return Pixel(PixelOf(X), PixelOf(Y)); }

void Canvas::Line(double X1, double Y1, double X2, double Y2, int32_t Colour) {
  // Bresenham between the two pixels, stopping one short of the end.
  int X = PixelOf(X1);
  int Y = PixelOf(Y1);
  const int EndX = PixelOf(X2);
  const int EndY = PixelOf(Y2);
  const int Dx = std::abs(EndX - X);
  const int Dy = -std::abs(EndY - Y);
  const int StepX = X < EndX ? 1 : -1;
  const int StepY = Y < EndY ? 1 : -1;
  int Error = Dx + Dy;
  while (X != EndX || Y != EndY) {
    SetPixel(X, Y, Colour);
    const int Twice = 2 * Error;
    if (Twice >= Dy) {
      Error += Dy;
      X += StepX;
    }
    if (Twice <= Dx) {
      Error += Dx;
      Y += StepY;
    }
  }
}

void Canvas::Box(double X1, double Y1, double X2, double Y2, int32_t Colour) {
  const int Left = std::min(PixelOf(X1), PixelOf(X2));
  const int Right = std::max(PixelOf(X1), PixelOf(X2));
  const int Top = std::min(PixelOf(Y1), PixelOf(Y2));
  const int Bottom = std::max(PixelOf(Y1), PixelOf(Y2));
  for (int Px = Left; Px <= Right; ++Px) {
    SetPixel(Px, Top, Colour);
    SetPixel(Px, Bottom, Colour);
  }
  for (int Py = Top; Py <= Bottom; ++Py) {
    SetPixel(Left, Py, Colour);
    SetPixel(Right, Py, Colour);
  }
}

void Canvas::FilledBox(double X1, double Y1, double X2, double Y2, int32_t Colour) {
  const int Left = std::max(0, std::min(PixelOf(X1), PixelOf(X2)));
  const int Right = std::min(PixelWidth - 1, std::max(PixelOf(X1), PixelOf(X2)));
  const int Top = std::max(0, std::min(PixelOf(Y1), PixelOf(Y2)));
  const int Bottom = std::min(PixelHeight - 1, std::max(PixelOf(Y1), PixelOf(Y2)));
  for (int Py = Top; Py <= Bottom; ++Py) {
    auto Row = Raster.begin() + static_cast<ptrdiff_t>(Py) * PixelWidth;
    std::fill(Row + Left, Row + Right + 1, Colour);
    Touch(Py);
  }
}

void Canvas::CopyFrom(const Canvas& Picture, PixelRect Source, int Left, int Top) {
  // Clipped once per row rather than tested per pixel: the backdrop is copied every tick.
  const int FirstColumn = std::max(0, -Left);
  const int EndColumn = std::min(Source.Width, PixelWidth - Left);
  for (int Row = 0; Row < Source.Height; ++Row) {
    const int Py = Top + Row;
    if (Py < 0 || Py >= PixelHeight) continue;
    const int Sy = Source.Top + Row;
    Touch(Py);
    int32_t* Out = &Raster[static_cast<size_t>(Py) * PixelWidth + Left];
    const bool RowInPicture = Sy >= 0 && Sy < Picture.PixelHeight && Source.Left + FirstColumn >= 0 &&
                              Source.Left + EndColumn <= Picture.PixelWidth;
    if (RowInPicture) {
      const int32_t* In = &Picture.Raster[static_cast<size_t>(Sy) * Picture.PixelWidth + Source.Left];
      std::copy(In + FirstColumn, In + EndColumn, Out + FirstColumn);
      continue;
    }
    for (int Column = FirstColumn; Column < EndColumn; ++Column) {
      const int Sx = Source.Left + Column;
      Out[Column] = Picture.Inside(Sx, Sy) ? Picture.Raster[static_cast<size_t>(Sy) * Picture.PixelWidth + Sx] : 0;
    }
  }
}

SourceSpan SpanFor(int D, int Length, int Span) {
  const int First = static_cast<int>(static_cast<int64_t>(D) * Length / Span);
  const int Last = static_cast<int>(static_cast<int64_t>(D + 1) * Length / Span);
  return {First, std::max(First + 1, Last)};
}

void Canvas::StretchFrom(const Canvas& Picture, PixelRect Source, PixelRect Destination) {
  if (Source.Width <= 0 || Source.Height <= 0 || Destination.Width <= 0 || Destination.Height <= 0) return;
  if (Source.Width == Destination.Width && Source.Height == Destination.Height) {
    CopyFrom(Picture, Source, Destination.Left, Destination.Top);
    return;
  }
  for (int Dy = 0; Dy < Destination.Height; ++Dy) {
    const SourceSpan Rows = SpanFor(Dy, Source.Height, Destination.Height);
    for (int Dx = 0; Dx < Destination.Width; ++Dx) {
      const SourceSpan Columns = SpanFor(Dx, Source.Width, Destination.Width);
      int32_t Merged = -1;  // all bits set: the identity of AND
      for (int Sy = Rows.First; Sy < Rows.Last; ++Sy) {
        for (int Sx = Columns.First; Sx < Columns.Last; ++Sx) {
          // A source pixel outside the picture reads as black, as an empty bitmap would.
          const int32_t C = Picture.Pixel(Source.Left + Sx, Source.Top + Sy);
          Merged &= C == NoPixel ? 0 : C;
        }
      }
      SetPixel(Destination.Left + Dx, Destination.Top + Dy, Merged);
    }
  }
}

}  // namespace zintel
