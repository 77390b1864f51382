// picBG(3): a formation of jet fighters flying to the left, seen from above, each trailing its
// exhaust; a bank of clouds above them and a landscape of fields, a river and hills below.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Cumulus.h"
#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr double Horizon = 74;

// One fighter with delta wings, nose at (X, Y) pointing left, Size pixels long.
void Fighter(const Drawing& D, double X, double Y, double Size) {
  cairo_t* Cr = D.Cr();
  // The exhaust trail, thinning and fading behind it.
  cairo_pattern_t* Trail = cairo_pattern_create_linear(X + Size, 0, X + Size + 34, 0);
  cairo_pattern_add_color_stop_rgba(Trail, 0, 0.75, 0.75, 0.75, 1);
  cairo_pattern_add_color_stop_rgba(Trail, 1, 0.75, 0.75, 0.75, 0);
  cairo_move_to(Cr, X + Size * 0.9, Y - 0.9);
  cairo_line_to(Cr, X + Size + 34, Y - 0.3);
  cairo_line_to(Cr, X + Size + 34, Y + 0.3);
  cairo_line_to(Cr, X + Size * 0.9, Y + 0.9);
  cairo_close_path(Cr);
  cairo_set_source(Cr, Trail);
  cairo_fill(Cr);
  cairo_pattern_destroy(Trail);

  cairo_save(Cr);
  cairo_translate(Cr, X, Y);
  cairo_scale(Cr, Size / 24.0, Size / 24.0);
  // Fuselage, delta wings and tailplane, as one outline from the nose round.
  const double Outline[][2] = {{0, 0},    {6, -1.6},  {10, -2},   {18, -10},  {20.5, -10},
                               {19, -2.4}, {20.5, -2.4}, {23, -5.5}, {24.5, -5.5}, {24, -1.2},
                               {24, 1.2},  {24.5, 5.5},  {23, 5.5},  {20.5, 2.4}, {19, 2.4},
                               {20.5, 10}, {18, 10},    {10, 2},    {6, 1.6}};
  for (const auto& P : Outline) cairo_line_to(Cr, P[0], P[1]);
  cairo_close_path(Cr);
  // Lit from above left: the near wing brighter than the far one.
  cairo_pattern_t* Skin = cairo_pattern_create_linear(0, -10, 0, 10);
  cairo_pattern_add_color_stop_rgb(Skin, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(Skin, 0.5, 0.85, 0.85, 0.85);
  cairo_pattern_add_color_stop_rgb(Skin, 1, 0.5, 0.5, 0.5);
  cairo_set_source(Cr, Skin);
  cairo_fill(Cr);
  cairo_pattern_destroy(Skin);
  // The spine shadow, the canopy and the fin's shadow.
  cairo_move_to(Cr, 10, 0.8);
  cairo_line_to(Cr, 24, 0.8);
  cairo_set_line_width(Cr, 1.3);
  D.Grey(0.3);
  cairo_stroke(Cr);
  cairo_save(Cr);
  cairo_translate(Cr, 9, 0);
  cairo_scale(Cr, 2.6, 1.1);
  cairo_arc(Cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_restore(Cr);
  D.Grey(0.25);
  cairo_fill(Cr);
  cairo_restore(Cr);
}

void Sky(Drawing& D) {
  static const Cloud Clouds[] = {{-10, 36, 22, 14, 61}, {40, 76, 14, 12, 62}, {72, 118, 19, 13, 63}};
  for (int Y = 0; Y < Horizon; ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      // Dark sky above, a haze thickening towards the horizon.
      double Level = Y < 36 ? 0.0 : 0.3 * std::pow((Y - 36) / (Horizon - 36), 1.3);
      for (const Cloud& C : Clouds) Level = std::max(Level, CloudLight(C, X, Y));
      D.SetLevel(X, Y, Level);
    }
  }
}

// Fields in perspective down to the bottom edge, a river winding through them, hills on the horizon.
void Landscape(Drawing& D) {
  for (int Y = static_cast<int>(Horizon); Y < D.Height(); ++Y) {
    const double Depth = (Y - Horizon + 1) / (D.Height() - Horizon);  // 0 far, 1 near
    for (int X = 0; X < D.Width(); ++X) {
      // Field boundaries converge on a point beyond the horizon.
      const double U = (X - 40) / (0.25 + Depth);
      const double V = std::log(Depth) * 3.0;
      const int FieldU = static_cast<int>(std::floor(U / 22));
      const int FieldV = static_cast<int>(std::floor(V));
      const double Tone = 0.1 + 0.25 * Hash01(FieldU, FieldV, 45);
      // Ploughed fields show their furrows, the others are pasture.
      const bool Ploughed = Hash01(FieldU, FieldV, 46) > 0.45;
      // Far off the furrows blur into the field's own tone.
      const bool Furrow = Ploughed && Depth > 0.35 && static_cast<int>(std::floor(U / 2.5)) % 2 == 0;
      const bool Hedge = std::abs(U - 22 * std::round(U / 22)) < (0.6 + Depth * 0.3) * (0.25 + Depth);
      double Level = Furrow || Hedge ? 0 : Tone * (0.6 + 0.5 * Depth);
      const double River = 50 + 18 * std::sin(Depth * 5.5) - 30 * Depth;
      if (std::abs(X - River) < 1 + 4 * Depth) Level = 0.5 + 0.2 * Depth;
      D.SetLevel(X, Y, Level);
    }
  }
  cairo_t* Cr = D.Cr();
  cairo_move_to(Cr, 0, Horizon + 1);
  for (int X = 0; X <= 108; X += 4) cairo_line_to(Cr, X, Horizon - 2 - 3 * SmoothNoise(X, 0, 12, 47) * (1 + std::sin(X * 0.05)));
  cairo_line_to(Cr, 108, Horizon + 1);
  cairo_close_path(Cr);
  D.Grey(0.0);
  cairo_fill(Cr);
}

}  // namespace

void DrawJetFighters(Drawing& D) {
  Sky(D);
  Landscape(D);
  // An arrowhead of five, the leader in front.
  Fighter(D, 10, 48, 24);
  Fighter(D, 33, 38, 21);
  Fighter(D, 33, 58, 21);
  Fighter(D, 55, 29, 19);
  Fighter(D, 55, 67, 19);
}

}  // namespace picgen
