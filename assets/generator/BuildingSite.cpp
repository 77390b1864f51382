// picBG(2): a building site at dusk. A block of flats is going up on the right, its top storeys
// still a bare frame; a tower crane with a lattice mast stands beside it; a steel lattice girder
// climbs from the lower left to the upper right; the site's name runs in Cyrillic block capitals
// across the top left.

#include <cmath>

#include "Fonts.h"
#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr double Ground = 90;

void Line(const Drawing& D, double X1, double Y1, double X2, double Y2, double Width, double V) {
  cairo_t* Cr = D.Cr();
  cairo_move_to(Cr, X1, Y1);
  cairo_line_to(Cr, X2, Y2);
  cairo_set_line_width(Cr, Width);
  D.Grey(V);
  cairo_stroke(Cr);
}

void Sky(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  cairo_pattern_t* Sky = cairo_pattern_create_linear(0, 0, 0, Ground);
  cairo_pattern_add_color_stop_rgb(Sky, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgb(Sky, 0.3, 0, 0, 0);
  cairo_pattern_add_color_stop_rgb(Sky, 1, 0.36, 0.36, 0.36);
  cairo_set_source(Cr, Sky);
  cairo_paint(Cr);
  cairo_pattern_destroy(Sky);
}

// Eight storeys on the right: the lower six walled in with rows of windows, some lit, the top two
// only floor slabs and columns. The front faces the viewer, the narrow side lies in shadow.
void Building(const Drawing& D) {
  constexpr double Left = 60, Right = 97, Side = 104, Top = 38;
  constexpr double Storey = 7.5;
  constexpr double Walled = Top + Storey;  // where the finished walls begin
  // The side wall, seen at a slant.
  cairo_t* Cr = D.Cr();
  cairo_move_to(Cr, Right, Walled);
  cairo_line_to(Cr, Side, Walled - 3);
  cairo_line_to(Cr, Side, Ground);
  cairo_line_to(Cr, Right, Ground);
  cairo_close_path(Cr);
  D.Grey(0.1);
  cairo_fill(Cr);
  // The front wall.
  D.Rect(Left, Walled, Right - Left, Ground - Walled, 0.3);
  for (int Floor = 0; Floor < 6; ++Floor) {
    const double Y = Walled + Floor * Storey;
    D.Rect(Left, Y, Right - Left, 1, 0.55);  // the floor slab's edge
    for (int Bay = 0; Bay < 6; ++Bay) {
      const double H = Hash01(Floor, Bay, 31);
      D.Rect(Left + 2 + Bay * 6.2, Y + 2.5, 3.2, 3.5, H > 0.62 ? 1.0 : 0.0);
    }
    for (int Bay = 0; Bay < 2; ++Bay) D.Rect(Right + 2 + Bay * 3.5, Y + 2 - Bay, 1.5, 3.5, 0.0);
  }
  // The unfinished storeys: slabs on columns, open to the sky.
  for (int Floor = 0; Floor < 2; ++Floor) {
    const double Y = Top + Floor * Storey;
    D.Rect(Left - 1, Y, Right - Left + 2, 1.6, 0.75);
    cairo_move_to(Cr, Right + 1, Y);
    cairo_line_to(Cr, Side, Y - 3);
    cairo_line_to(Cr, Side, Y - 1.8);
    cairo_line_to(Cr, Right + 1, Y + 1.6);
    D.Grey(0.4);
    cairo_fill(Cr);
  }
  for (int Column = 0; Column < 6; ++Column) D.Rect(Left + Column * 7.4, Top, 1.5, Walled - Top, 0.6);
  D.Rect(Side - 1.5, Top - 3, 1.5, Walled - Top, 0.35);
}

// A tower crane: a lattice mast, a long jib over the building with its trolley and hook, a short
// counter-jib with its weight, and the ties from the peak.
void Crane(const Drawing& D) {
  constexpr double Left = 43, Right = 51, JibY = 26, Peak = 16;
  constexpr double Middle = (Left + Right) / 2;
  D.Rect(Left, JibY, 1.6, Ground - JibY, 0.95);
  D.Rect(Right - 1.6, JibY, 1.6, Ground - JibY, 0.95);
  for (int Y = static_cast<int>(JibY) + 1; Y < Ground - 1; Y += 8) {
    Line(D, Left + 1.5, Y, Right - 1.5, Y + 8, 1.1, 0.65);
    Line(D, Right - 1.5, Y, Left + 1.5, Y + 8, 1.1, 0.65);
  }
  // The jib: a lattice beam from the counterweight out over the building.
  D.Rect(14, JibY - 3, 92, 1.2, 0.8);
  D.Rect(14, JibY, 92, 1.6, 1.0);
  for (int X = static_cast<int>(Right) + 1; X < 104; X += 5) Line(D, X, JibY - 2.4, X + 2.5, JibY + 0.5, 0.9, 0.6);
  for (int X = 22; X < Left - 2; X += 5) Line(D, X, JibY - 2.4, X + 2.5, JibY + 0.5, 0.9, 0.6);
  D.Rect(13, JibY - 5, 7, 9, 0.45);  // the counterweight
  // The peak and its ties.
  Line(D, Left + 0.8, JibY - 3, Middle, Peak, 1.2, 0.8);
  Line(D, Right - 0.8, JibY - 3, Middle, Peak, 1.2, 0.8);
  Line(D, Middle, Peak, 104, JibY - 3, 0.8, 0.55);
  Line(D, Middle, Peak, 16, JibY - 4, 0.8, 0.55);
  // The operator's cab under the jib.
  D.Rect(Right, JibY + 1.6, 5, 5, 0.55);
  D.Rect(Right + 2.5, JibY + 2.6, 2, 2, 1.0);
  // The trolley, the cable and the hook with its load: a bundle of bars.
  D.Rect(84, JibY + 1, 5, 2, 0.8);
  Line(D, 86.5, JibY + 3, 86.5, 29, 0.8, 0.7);
  D.Rect(85, 28, 3, 2, 0.9);
  Line(D, 86.5, 30, 81, 33.5, 0.6, 0.5);
  Line(D, 86.5, 30, 92, 33.5, 0.6, 0.5);
  D.Rect(79, 33.5, 15, 2, 0.85);
}

// A Warren-truss girder: two chords and a zigzag web between them, lying on the ground at its
// lower left end and climbing to the upper right.
void Girder(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  cairo_save(Cr);
  cairo_translate(Cr, 1, 98);
  cairo_rotate(Cr, -0.58);
  constexpr double Length = 70, Depth = 7;
  D.Rect(0, -Depth - 1, Length, Depth + 2, 0.0);
  D.Rect(0, -Depth - 1, Length, 2, 1.0);
  D.Rect(0, 0, Length, 2, 0.75);
  for (int X = 0; X < Length - 3; X += 7) {
    Line(D, X + 1, 0, X + 4.5, -Depth + 1, 1.3, 0.7);
    Line(D, X + 4.5, -Depth + 1, X + 8, 0, 1.3, 0.7);
  }
  cairo_restore(Cr);
}

void Site(Drawing& D) {
  D.Rect(0, Ground, 108, 103 - Ground, 0.0);
  // Stacked slabs waiting on the ground, and rubble.
  for (int K = 0; K < 3; ++K) D.Rect(88 + K, 99 - 2.5 * K, 14 - 2 * K, 2, 0.5 - 0.1 * K);
  for (int X = 0; X < 108; ++X) {
    for (int Y = static_cast<int>(Ground); Y < 103; ++Y) {
      if (D.Level(X, Y) == 0 && Hash01(X, Y, 33) > 0.7) D.SetLevel(X, Y, 0.1 + 0.12 * Hash01(X, Y, 34));
    }
  }
}

// The title: block capitals with a drop shadow, as if painted on a hoarding.
void Title(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  UseBoldSans(Cr, 15.5, 0.82);
  D.Grey(0.0);
  cairo_move_to(Cr, 3.5, 16);
  cairo_show_text(Cr, "СТРОЙКА");
  D.Grey(1.0);
  cairo_move_to(Cr, 2, 15);
  cairo_show_text(Cr, "СТРОЙКА");
}

}  // namespace

void DrawBuildingSite(Drawing& D) {
  Sky(D);
  Building(D);
  Crane(D);
  Site(D);
  Girder(D);
  Title(D);
}

}  // namespace picgen
