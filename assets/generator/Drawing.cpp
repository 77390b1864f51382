#include "Drawing.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace picgen {

Drawing::Drawing(int Width, int Height)
    : PixelWidth(Width),
      PixelHeight(Height),
      Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height)),
      Context(cairo_create(Surface)) {
  cairo_set_source_rgb(Context, 0, 0, 0);
  cairo_paint(Context);
}

Drawing::~Drawing() {
  cairo_destroy(Context);
  cairo_surface_destroy(Surface);
}

void Drawing::Grey(double V, double A) const { cairo_set_source_rgba(Context, V, V, V, A); }

void Drawing::Rect(double X, double Y, double W, double H, double V) const {
  Grey(V);
  cairo_rectangle(Context, X, Y, W, H);
  cairo_fill(Context);
}

double Drawing::Level(int Px, int Py) const {
  cairo_surface_flush(Surface);
  const unsigned char* Data = cairo_image_surface_get_data(Surface);
  const int Stride = cairo_image_surface_get_stride(Surface);
  const auto* Row = reinterpret_cast<const uint32_t*>(Data + static_cast<ptrdiff_t>(Py) * Stride);
  return static_cast<double>((Row[Px] >> 8) & 0xFF) / 255.0;
}

void Drawing::SetLevel(int Px, int Py, double V) {
  if (Px < 0 || Py < 0 || Px >= PixelWidth || Py >= PixelHeight) return;
  cairo_surface_flush(Surface);
  unsigned char* Data = cairo_image_surface_get_data(Surface);
  const int Stride = cairo_image_surface_get_stride(Surface);
  auto* Row = reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Py) * Stride);
  const auto G = static_cast<uint32_t>(std::lround(Clamp01(V) * 255.0));
  Row[Px] = (G << 16) | (G << 8) | G;
  cairo_surface_mark_dirty(Surface);
}

std::vector<double> Drawing::Levels() const {
  std::vector<double> Out;
  Out.reserve(static_cast<size_t>(PixelWidth) * PixelHeight);
  for (int Py = 0; Py < PixelHeight; ++Py) {
    for (int Px = 0; Px < PixelWidth; ++Px) Out.push_back(Level(Px, Py));
  }
  return Out;
}

}  // namespace picgen
