#pragma once
// A picture being drawn: a Cairo surface painted in grey, whose level (0 black, 1 the picture's
// brightest colour) becomes the one channel of the finished picture.

#include <cairo.h>

#include <vector>

namespace picgen {

class Drawing {
 public:
  Drawing(int Width, int Height);
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  int Width() const { return PixelWidth; }
  int Height() const { return PixelHeight; }
  cairo_t* Cr() const { return Context; }

  // Sets the source to grey level V (0 to 1) at opacity A.
  void Grey(double V, double A = 1.0) const;
  void Rect(double X, double Y, double W, double H, double V) const;

  // The painted levels, row after row; after Flush, edits through SetLevel apply.
  std::vector<double> Levels() const;
  double Level(int Px, int Py) const;
  void SetLevel(int Px, int Py, double V);

 private:
  int PixelWidth;
  int PixelHeight;
  cairo_surface_t* Surface;
  cairo_t* Context;
};

// Linear mix of A and B.
inline double Mix(double A, double B, double T) { return A + (B - A) * T; }
inline double Clamp01(double V) { return V < 0 ? 0 : (V > 1 ? 1 : V); }

}  // namespace picgen
