// picBG(4): a city of the future, rendered: a great glass dome on a ribbed base, spires with grid
// faces on the left, pyramids far off, and a cloudy sky.

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

void DrawDomeCity(Drawing& D) {
  cairo_t* Cr = D.Cr();
  for (int Y = 0; Y < D.Height(); ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      const double C = Clouds(X, Y * 1.8, 30, 51);
      D.SetLevel(X, Y, Y < 70 ? 0.1 + 0.5 * std::clamp((C - 0.45) * 3.0, 0.0, 1.0) : 0.2);
    }
  }
  // Pyramids on the horizon.
  for (const double Cx : {46.0, 58.0, 100.0}) {
    cairo_move_to(Cr, Cx - 9, 72);
    cairo_line_to(Cr, Cx, 60);
    cairo_line_to(Cr, Cx, 72);
    D.Grey(0.55);
    cairo_fill(Cr);
    cairo_move_to(Cr, Cx, 60);
    cairo_line_to(Cr, Cx + 9, 72);
    cairo_line_to(Cr, Cx, 72);
    D.Grey(0.15);
    cairo_fill(Cr);
  }
  // The ground.
  D.Rect(0, 72, 108, 31, 0.12);
  // The dome: a glass hemisphere with meridians and parallels.
  const double Cx = 70;
  const double Cy = 70;
  const double R = 30;
  cairo_pattern_t* Glass = cairo_pattern_create_radial(Cx - 10, Cy - 18, 2, Cx, Cy, R);
  cairo_pattern_add_color_stop_rgb(Glass, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(Glass, 0.5, 0.35, 0.35, 0.35);
  cairo_pattern_add_color_stop_rgb(Glass, 1, 0.1, 0.1, 0.1);
  cairo_arc(Cr, Cx, Cy, R, Pi, 2 * Pi);
  cairo_close_path(Cr);
  cairo_set_source(Cr, Glass);
  cairo_fill(Cr);
  cairo_pattern_destroy(Glass);
  cairo_set_line_width(Cr, 0.8);
  D.Grey(0.7);
  for (int M = 1; M < 8; ++M) {
    const double A = Pi * M / 8;
    cairo_save(Cr);
    cairo_translate(Cr, Cx, Cy);
    cairo_scale(Cr, std::cos(A), 1);
    cairo_arc(Cr, 0, 0, R, Pi, 2 * Pi);
    cairo_restore(Cr);
    cairo_stroke(Cr);
  }
  for (int P = 1; P < 4; ++P) {
    const double Y = Cy - R * P / 4.0;
    const double Half = std::sqrt(R * R - (Cy - Y) * (Cy - Y));
    cairo_move_to(Cr, Cx - Half, Y);
    cairo_line_to(Cr, Cx + Half, Y);
    cairo_stroke(Cr);
  }
  // The ribbed base.
  D.Rect(Cx - R - 3, Cy, 2 * R + 6, 10, 0.1);
  for (double X = Cx - R - 2; X < Cx + R + 3; X += 4) D.Rect(X, Cy, 2, 10, 0.6);
  // Spires on the left, with grid faces.
  for (int S = 0; S < 3; ++S) {
    const double L = 4 + S * 11;
    const double Top = 14 + S * 10;
    const double W = 8;
    cairo_move_to(Cr, L, 88);
    cairo_line_to(Cr, L, Top + 10);
    cairo_line_to(Cr, L + W / 2, Top);
    cairo_line_to(Cr, L + W, Top + 10);
    cairo_line_to(Cr, L + W, 88);
    cairo_close_path(Cr);
    D.Grey(0.0);
    cairo_fill(Cr);
    for (double Y = Top + 11; Y < 88; Y += 3) D.Rect(L + 1, Y, W - 2, 1, 0.65);
    for (double X = L + 1; X < L + W - 1; X += 3) D.Rect(X, Top + 11, 1, 88 - Top - 11, 0.45);
  }
  D.Rect(0, 88, 108, 15, 0.05);
}

}  // namespace picgen
