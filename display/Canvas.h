#pragma once
// The small off-screen raster the whole game is drawn into, and that the balls read back to
// find solid pixels. The pictures the game ships are canvases too, only ever copied from.
// Coordinates are in twips (15 to a pixel) unless a name says pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zintel {

inline constexpr int TwipsPerPixel = 15;

// A colour packed as red + 256 * green + 65536 * blue.
constexpr int32_t RGB(int R, int G, int B) { return R + 256 * G + 65536 * B; }
inline constexpr int32_t NoPixel = -1;  // what reading outside the raster gives

// The pixel a twip coordinate lies in: pixel p covers twips 15p to 15p + 14.
int PixelOf(double Twips);
// Rounds to the nearest integer, halves to even, as every float-to-integer step of the game does.
int RoundHalfEven(double V);

struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Canvas {
 public:
  Canvas(int WidthPixels, int HeightPixels);

  int Width() const { return PixelWidth * TwipsPerPixel; }
  int Height() const { return PixelHeight * TwipsPerPixel; }
  int WidthPixels() const { return PixelWidth; }
  int HeightPixels() const { return PixelHeight; }

  void Clear();
  // From the first point towards the second; the second point itself is not set.
  void Line(double X1, double Y1, double X2, double Y2, int32_t Colour);
  // The outline of the rectangle with these corners, both corner pixels included.
  void Box(double X1, double Y1, double X2, double Y2, int32_t Colour);
  void FilledBox(double X1, double Y1, double X2, double Y2, int32_t Colour);
  void SetPoint(double X, double Y, int32_t Colour);
  int32_t ReadPoint(double X, double Y) const;

  // Copies Source of Picture into Destination of this canvas, scaled axis by axis: repeated when
  // enlarging; when shrinking, the source pixels that fall on one destination pixel are ANDed,
  // so a shrink never brightens a pixel.
  void StretchFrom(const Canvas& Picture, PixelRect Source, PixelRect Destination);

  int32_t Pixel(int Px, int Py) const;  // NoPixel outside
  void SetPixel(int Px, int Py, int32_t Colour);
  // Row after row of packed colours; what the window uploads.
  const int32_t* Pixels() const { return Raster.data(); }

  // Makes every pixel equal to Base's (the same size). Base is named by Mark, a number no other
  // base ever had: when this canvas was last made equal to that same base, only the rows
  // written since are copied back, since the rest still hold Base's pixels.
  void RestoreFrom(const Canvas& Base, uint64_t Mark);

 private:
  // The unscaled case of StretchFrom.
  void CopyFrom(const Canvas& Picture, PixelRect Source, int Left, int Top);
  bool Inside(int Px, int Py) const { return Px >= 0 && Py >= 0 && Px < PixelWidth && Py < PixelHeight; }

  void Touch(int Py) { Written[static_cast<size_t>(Py)] = 1; }

  int PixelWidth;
  int PixelHeight;
  std::vector<int32_t> Raster;
  // Which rows were written since the canvas was last restored from the base with mark
  // RestoredFrom (0: never). A copy of the canvas stands in the same relation to that base.
  std::vector<uint8_t> Written;
  uint64_t RestoredFrom = 0;
};

// The span of source pixels [First, Last) that land on destination pixel D when Length source
// pixels are stretched over Span destination pixels: the canvas's rule for which pixels a
// shrink merges, which the picture generator follows too.
struct SourceSpan {
  int First;
  int Last;
};
SourceSpan SpanFor(int D, int Length, int Span);

}  // namespace zintel
