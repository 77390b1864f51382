// picBG(2): a building site at dusk. A half-finished block of flats with rows of windows stands on
// the right, a lattice crane tower rises beside it, a steel girder climbs from the lower left to
// the upper right, and a title in Cyrillic block capitals runs across the top left.

#include <cmath>

#include "Fonts.h"
#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

void Line(const Drawing& D, double X1, double Y1, double X2, double Y2, double Width, double V) {
  cairo_t* Cr = D.Cr();
  cairo_move_to(Cr, X1, Y1);
  cairo_line_to(Cr, X2, Y2);
  cairo_set_line_width(Cr, Width);
  D.Grey(V);
  cairo_stroke(Cr);
}

}  // namespace

void DrawBuildingSite(Drawing& D) {
  cairo_t* Cr = D.Cr();
  // Evening sky, lighter near the horizon.
  cairo_pattern_t* Sky = cairo_pattern_create_linear(0, 0, 0, 88);
  cairo_pattern_add_color_stop_rgb(Sky, 0, 0.05, 0.05, 0.05);
  cairo_pattern_add_color_stop_rgb(Sky, 1, 0.32, 0.32, 0.32);
  cairo_set_source(Cr, Sky);
  cairo_paint(Cr);
  cairo_pattern_destroy(Sky);
  // The ground.
  D.Rect(0, 88, 108, 15, 0.0);
  for (int X = 0; X < 108; X += 3) D.Rect(X, 89 + (X * 7) % 5, 2, 1, 0.2);

  // The building: storeys of lit and dark windows, the top floor still bare frame.
  D.Rect(58, 30, 46, 58, 0.12);
  for (int Floor = 0; Floor < 7; ++Floor) {
    const double Y = 34 + Floor * 8;
    for (int Bay = 0; Bay < 6; ++Bay) {
      const double Lit = Hash01(Floor, Bay, 31) > 0.45 ? 0.9 : 0.0;
      D.Rect(61 + Bay * 7, Y, 4, 4, Lit);
    }
  }
  for (int Column = 0; Column < 7; ++Column) D.Rect(58 + Column * 7.5, 20, 1.5, 10, 0.6);
  D.Rect(58, 20, 46, 1.5, 0.6);

  // The crane: a lattice tower and its jib.
  D.Rect(38, 12, 1.5, 76, 0.85);
  D.Rect(45, 12, 1.5, 76, 0.85);
  for (double Y = 12; Y < 86; Y += 7) {
    Line(D, 38.5, Y, 45.5, Y + 7, 1.0, 0.7);
    Line(D, 45.5, Y, 38.5, Y + 7, 1.0, 0.7);
  }
  D.Rect(20, 10, 86, 2, 0.95);
  Line(D, 42, 4, 22, 10, 1.0, 0.7);
  Line(D, 42, 4, 104, 10, 1.0, 0.7);
  Line(D, 90, 12, 90, 26, 0.8, 0.6);
  D.Rect(87, 26, 6, 3, 0.8);

  // The girder: an I-beam rising from lower left to upper right.
  cairo_save(Cr);
  cairo_translate(Cr, 4, 96);
  cairo_rotate(Cr, -0.62);
  D.Rect(0, -6, 66, 2, 1.0);
  D.Rect(0, 0, 66, 2, 1.0);
  D.Rect(0, -4, 66, 4, 0.3);
  for (double X = 2; X < 64; X += 6) D.Rect(X, -5, 1.3, 6, 0.7);
  cairo_restore(Cr);

  // The title.
  UseBoldSans(Cr, 13, 0.9);
  cairo_move_to(Cr, 2, 13);
  D.Grey(1.0);
  cairo_show_text(Cr, "СТРОЙКА");
}

}  // namespace picgen
