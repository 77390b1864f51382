// picBG(3): jet fighters in formation, flying to the left, with clouds above and a landscape of
// fields and hills below.

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

// One fighter seen from above and a little behind, nose at (X, Y), pointing left, Size long.
void Fighter(const Drawing& D, double X, double Y, double Size) {
  cairo_t* Cr = D.Cr();
  cairo_save(Cr);
  cairo_translate(Cr, X, Y);
  cairo_scale(Cr, Size / 20.0, Size / 20.0);
  // Fuselage and swept wings.
  cairo_move_to(Cr, 0, 0);
  cairo_line_to(Cr, 5, -1.3);
  cairo_line_to(Cr, 9, -1.5);
  cairo_line_to(Cr, 15, -8);
  cairo_line_to(Cr, 17, -8);
  cairo_line_to(Cr, 14, -1.5);
  cairo_line_to(Cr, 17, -1.5);
  cairo_line_to(Cr, 20, -4.5);
  cairo_line_to(Cr, 21, -4.5);
  cairo_line_to(Cr, 20, 0);
  cairo_line_to(Cr, 21, 4.5);
  cairo_line_to(Cr, 20, 4.5);
  cairo_line_to(Cr, 17, 1.5);
  cairo_line_to(Cr, 14, 1.5);
  cairo_line_to(Cr, 17, 8);
  cairo_line_to(Cr, 15, 8);
  cairo_line_to(Cr, 9, 1.5);
  cairo_line_to(Cr, 5, 1.3);
  cairo_close_path(Cr);
  D.Grey(0.0);
  cairo_fill_preserve(Cr);
  cairo_set_line_width(Cr, 0.9);
  D.Grey(1.0);
  cairo_stroke(Cr);
  // Canopy.
  cairo_move_to(Cr, 4, 0);
  cairo_line_to(Cr, 8, 0);
  cairo_set_line_width(Cr, 1.3);
  D.Grey(0.8);
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

}  // namespace

void DrawJetFighters(Drawing& D) {
  // Sky with clouds at the top, landscape below the horizon.
  for (int Y = 0; Y < D.Height(); ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      double V;
      if (Y < 70) {
        const double C = Clouds(X, Y * 1.6, 24, 41);
        const double Cloud = std::clamp((C - 0.5) * 4.0 * (1.0 - Y / 60.0), 0.0, 1.0);
        V = 0.12 + 0.12 * Y / 70.0 + 0.6 * Cloud;
      } else {
        const double Hill = 76 + 5 * std::sin(X * 0.07) + 3 * std::sin(X * 0.19 + 1);
        if (Y < Hill) {
          V = 0.15;
        } else {
          const double Field = std::fmod(X * 0.5 + Y * 1.7 + 10 * SmoothNoise(X, Y, 14, 42), 12.0);
          V = (Field < 6 ? 0.32 : 0.0) * (0.6 + 0.4 * Hash01(X, Y, 43));
        }
      }
      D.SetLevel(X, Y, V);
    }
  }
  // The formation: an echelon of four, the leader at the front left.
  Fighter(D, 10, 40, 22);
  Fighter(D, 32, 30, 20);
  Fighter(D, 34, 52, 20);
  Fighter(D, 56, 42, 18);
}

}  // namespace picgen
