// picBG(4): a rendered landscape of the future. A great glass dome stands on a ribbed drum in the
// middle distance, slender spires with grid faces rise on the left, pyramids stand far off on the
// horizon, clouds drift across the sky and a chequered plain runs to the front.

#include <algorithm>
#include <cmath>

#include "Cumulus.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Horizon = 62;

void Sky(Drawing& D) {
  // Fair-weather clouds, flatter and smaller towards the horizon.
  static const Cloud Clouds[] = {{-8, 30, 13, 10, 71},  {40, 88, 9, 9, 72},   {86, 120, 20, 9, 73},
                                 {24, 52, 30, 6, 74},   {58, 80, 26, 5, 75},  {-4, 16, 40, 5, 76},
                                 {92, 112, 38, 4, 77}};
  for (int Y = 0; Y < Horizon; ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      // A dark sky paling towards the horizon.
      double Level = Y > 30 ? 0.22 * std::pow((Y - 30) / (Horizon - 30), 1.5) : 0.0;
      for (const Cloud& C : Clouds) Level = std::max(Level, 0.85 * CloudLight(C, X, Y));
      D.SetLevel(X, Y, Level);
    }
  }
}

// A chequered plain in perspective, fading into the haze at the horizon.
void Plain(Drawing& D) {
  constexpr double Focal = 50, Eye = 1.2, Tile = 0.5;
  constexpr int Samples = 4;  // per axis, so the far squares blend instead of flickering
  for (int Y = static_cast<int>(Horizon); Y < D.Height(); ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      double Sum = 0;
      for (int Sy = 0; Sy < Samples; ++Sy) {
        const double Z = Eye * Focal / (Y + (Sy + 0.5) / Samples - Horizon);
        for (int Sx = 0; Sx < Samples; ++Sx) {
          const double U = (X + (Sx + 0.5) / Samples - 54) * Z / Focal;
          const int Square = static_cast<int>(std::floor(U / Tile)) + static_cast<int>(std::floor(Z / Tile));
          const double Near = std::clamp(3.5 / Z, 0.0, 1.0);
          Sum += (Square % 2 == 0 ? 0.55 : 0.0) * (0.35 + 0.65 * Near);
        }
      }
      D.SetLevel(X, Y, Sum / (Samples * Samples));
    }
  }
}

void Pyramid(const Drawing& D, double Cx, double Base, double Half, double Height) {
  cairo_t* Cr = D.Cr();
  cairo_move_to(Cr, Cx - Half, Base);
  cairo_line_to(Cr, Cx, Base - Height);
  cairo_line_to(Cr, Cx + Half * 0.3, Base);
  D.Grey(0.6);
  cairo_fill(Cr);
  cairo_move_to(Cr, Cx, Base - Height);
  cairo_line_to(Cr, Cx + Half, Base);
  cairo_line_to(Cr, Cx + Half * 0.3, Base);
  D.Grey(0.22);
  cairo_fill(Cr);
}

// The dome: a glass hemisphere criss-crossed by its frame, on a drum ringed with ribs.
void Dome(Drawing& D) {
  constexpr double Cx = 73, Cy = 66, R = 26;
  constexpr double DrumBottom = 80;
  cairo_t* Cr = D.Cr();
  // The drum: ribs catching the light on their left.
  D.Rect(Cx - R - 2, Cy, 2 * R + 4, DrumBottom - Cy, 0.0);
  for (int K = 0; K < 16; ++K) {
    const double A = Pi * (K + 0.5) / 16;
    const double X = Cx - (R + 1) * std::cos(A);
    const double Width = 2.2 * std::sin(A) + 0.4;
    D.Rect(X - Width / 2, Cy + 1, Width, DrumBottom - Cy - 1, 0.25 + 0.5 * std::sin(A) * (1 - 0.5 * K / 16.0));
  }
  D.Rect(Cx - R - 3, Cy - 1, 2 * R + 6, 2, 0.85);
  D.Rect(Cx - R - 4, DrumBottom - 1, 2 * R + 8, 2, 0.5);
  // The glass: dark, with the sky's light on its upper left and a bright highlight.
  for (int Y = static_cast<int>(Cy - R); Y < Cy; ++Y) {
    for (int X = static_cast<int>(Cx - R); X <= Cx + R; ++X) {
      const double Dx = (X + 0.5 - Cx) / R;
      const double Dy = (Y + 0.5 - Cy) / R;
      const double Rr = Dx * Dx + Dy * Dy;
      if (Rr >= 1) continue;
      const double Dz = std::sqrt(1 - Rr);
      const double Facing = std::clamp(-0.5 * Dx - 0.5 * Dy + 0.7 * Dz, 0.0, 1.0);
      const double Spot = std::pow(std::clamp(-0.45 * Dx - 0.6 * Dy + 0.66 * Dz, 0.0, 1.0), 24);
      const double Rim = std::pow(1 - Dz, 3);
      D.SetLevel(X, Y, std::clamp(0.12 + 0.4 * Facing * Facing + 0.9 * Spot + 0.3 * Rim, 0.0, 1.0));
    }
  }
  // The frame: meridians and parallels.
  cairo_save(Cr);
  cairo_rectangle(Cr, 0, 0, 108, Cy);
  cairo_clip(Cr);
  cairo_set_line_width(Cr, 0.9);
  D.Grey(0.7, 0.85);
  for (int M = 1; M < 10; ++M) {
    const double C = std::cos(Pi * M / 10);
    cairo_save(Cr);
    cairo_translate(Cr, Cx, Cy);
    cairo_scale(Cr, std::max(std::abs(C), 0.02), 1);
    cairo_arc(Cr, 0, 0, R, Pi, 2 * Pi);
    cairo_restore(Cr);
    cairo_stroke(Cr);
  }
  for (int P = 1; P < 5; ++P) {
    const double Y = Cy - R * std::sin(Pi / 2 * P / 5);
    const double Half = std::sqrt(R * R - (Cy - Y) * (Cy - Y));
    cairo_move_to(Cr, Cx - Half, Y);
    cairo_line_to(Cr, Cx + Half, Y);
    cairo_stroke(Cr);
  }
  cairo_arc(Cr, Cx, Cy, R, Pi, 2 * Pi);
  cairo_set_line_width(Cr, 1.2);
  D.Grey(0.8);
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

// A spire: a tall square tower seen corner on, its lit face and its shaded face each gridded with
// windows, ending in a needle.
void Spire(const Drawing& D, double Cx, double Top, double Bottom, double Half) {
  cairo_t* Cr = D.Cr();
  const double Shoulder = Top + 4 * Half;
  // The lit left face and the dark right face.
  cairo_move_to(Cr, Cx - Half, Bottom);
  cairo_line_to(Cr, Cx - Half, Shoulder);
  cairo_line_to(Cr, Cx, Top);
  cairo_line_to(Cr, Cx, Bottom);
  D.Grey(0.55);
  cairo_fill(Cr);
  cairo_move_to(Cr, Cx, Bottom);
  cairo_line_to(Cr, Cx, Top);
  cairo_line_to(Cr, Cx + Half, Shoulder);
  cairo_line_to(Cr, Cx + Half, Bottom);
  D.Grey(0.18);
  cairo_fill(Cr);
  // The grid: dark window rows across the lit face, lit ones across the shaded one.
  for (int Row = 0; Shoulder + 1 + 3 * Row < Bottom - 1; ++Row) {
    const double Y = Shoulder + 1 + 3 * Row;
    D.Rect(Cx - Half + 0.5, Y, Half - 1, 1, 0.0);
    D.Rect(Cx + 0.5, Y, Half - 1, 1, 0.4);
  }
  D.Rect(Cx - Half / 2 - 0.5, Shoulder, 1, Bottom - Shoulder, 0.0);
  // The needle.
  cairo_move_to(Cr, Cx + 0.5, Top + 1);
  cairo_line_to(Cr, Cx + 0.5, Top - 6);
  cairo_set_line_width(Cr, 1);
  D.Grey(0.9);
  cairo_stroke(Cr);
}

}  // namespace

void DrawDomeCity(Drawing& D) {
  Sky(D);
  Plain(D);
  Pyramid(D, 103, Horizon + 1, 10, 13);
  Pyramid(D, 40, Horizon + 1, 8, 10);
  Pyramid(D, 50, Horizon + 1, 5, 6);
  Dome(D);
  Spire(D, 9, 10, 92, 5);
  Spire(D, 21, 24, 88, 4);
  Spire(D, 30, 36, 84, 3);
}

}  // namespace picgen
