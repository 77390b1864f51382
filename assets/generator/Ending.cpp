// picBG(5): the congratulation. A solid red star at the top left, beside it a red portrait of a
// man's head looking upwards, and below them three centred lines of bold red text, all on black.

#include <cmath>

#include "Fonts.h"
#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Everything is placed by the pixel rows and columns it must cover, first to last inclusive.
struct Box {
  double Left, Top, Right, Bottom;
};
constexpr Box StarBox{2, 4, 62, 60};
constexpr Box PortraitBox{66, 9, 157, 97};
constexpr double ShownWidth = 201;  // the five columns at the right are never shown

// A five-pointed star, point up, whose tips touch the box's outer edges exactly.
void Star(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  const double Height = StarBox.Bottom + 1 - StarBox.Top;
  const double Width = StarBox.Right + 1 - StarBox.Left;
  const double R = Height / (1 + std::cos(Pi / 5));
  const double Sx = Width / (2 * R * std::sin(2 * Pi / 5));
  const double Cx = (StarBox.Left + StarBox.Right + 1) / 2;
  const double Cy = StarBox.Top + R;
  const double Inner = R * std::sin(Pi / 10) / std::sin(7 * Pi / 10);
  for (int K = 0; K < 10; ++K) {
    const double A = -Pi / 2 + K * Pi / 5;
    const double Radius = K % 2 == 0 ? R : Inner;
    const double X = Cx + Sx * Radius * std::cos(A);
    const double Y = Cy + Radius * std::sin(A);
    if (K == 0) cairo_move_to(Cr, X, Y); else cairo_line_to(Cr, X, Y);
  }
  cairo_close_path(Cr);
  D.Grey(1.0);
  cairo_fill(Cr);
}

void Ellipse(cairo_t* Cr, double Cx, double Cy, double Rx, double Ry, double Angle = 0) {
  cairo_save(Cr);
  cairo_translate(Cr, Cx, Cy);
  cairo_rotate(Cr, Angle);
  cairo_scale(Cr, Rx, Ry);
  cairo_arc(Cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(Cr);
}

// A bust in three-quarter view, the chin raised and the eyes turned up to the left, lit from the
// upper left like a poster.
void Portrait(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  cairo_save(Cr);
  cairo_rectangle(Cr, PortraitBox.Left, PortraitBox.Top, PortraitBox.Right + 1 - PortraitBox.Left,
                  PortraitBox.Bottom + 1 - PortraitBox.Top);
  cairo_clip(Cr);

  // Shoulders and coat.
  cairo_move_to(Cr, 60, 99);
  cairo_curve_to(Cr, 64, 84, 82, 76, 100, 74);
  cairo_line_to(Cr, 128, 74);
  cairo_curve_to(Cr, 146, 76, 158, 84, 162, 99);
  cairo_close_path(Cr);
  D.Grey(0.35);
  cairo_fill(Cr);
  // Collar.
  cairo_move_to(Cr, 100, 74);
  cairo_line_to(Cr, 112, 92);
  cairo_line_to(Cr, 126, 74);
  D.Grey(0.8);
  cairo_fill(Cr);
  // Neck.
  cairo_move_to(Cr, 102, 60);
  cairo_line_to(Cr, 104, 80);
  cairo_line_to(Cr, 120, 82);
  cairo_line_to(Cr, 124, 58);
  cairo_close_path(Cr);
  D.Grey(0.55);
  cairo_fill(Cr);
  // Head, tilted back.
  cairo_pattern_t* Skin = cairo_pattern_create_radial(102, 34, 4, 110, 40, 30);
  cairo_pattern_add_color_stop_rgb(Skin, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(Skin, 1, 0.3, 0.3, 0.3);
  Ellipse(Cr, 112, 38, 19, 26, -0.35);
  cairo_set_source(Cr, Skin);
  cairo_fill(Cr);
  cairo_pattern_destroy(Skin);
  // Hair, swept back.
  Ellipse(Cr, 122, 24, 16, 16, 0);
  D.Grey(0.15);
  cairo_fill(Cr);
  // Ear.
  Ellipse(Cr, 126, 42, 3.5, 6, 0.2);
  D.Grey(0.6);
  cairo_fill(Cr);
  // Eyes and brow, turned up and to the left.
  D.Grey(0.05);
  Ellipse(Cr, 100, 32, 3, 1.4, -0.4);
  cairo_fill(Cr);
  Ellipse(Cr, 110, 29, 3, 1.4, -0.4);
  cairo_fill(Cr);
  // Mouth.
  cairo_move_to(Cr, 101, 52);
  cairo_line_to(Cr, 110, 49);
  cairo_set_line_width(Cr, 1.2);
  cairo_stroke(Cr);
  // The very top of the hair reaches the top of the frame.
  D.Grey(0.3);
  cairo_rectangle(Cr, 120, 8, 4, 4);
  cairo_fill(Cr);
  cairo_restore(Cr);
}

// One line of text, centred on the part of the picture that is shown, its ink covering exactly
// the rows First to Last: the font size is chosen for the tallest line, the line is then centred
// vertically on its rows.
void TextLine(const Drawing& D, const char* Text, double Size, double First, double Last) {
  cairo_t* Cr = D.Cr();
  UseBoldSans(Cr, Size);
  cairo_text_extents_t Ink;
  cairo_text_extents(Cr, Text, &Ink);
  const double Middle = (First + Last + 1) / 2;
  const double X = ShownWidth / 2 - (Ink.x_bearing + Ink.width / 2);
  const double Y = Middle - (Ink.y_bearing + Ink.height / 2);
  cairo_move_to(Cr, X, Y);
  D.Grey(1.0);
  cairo_show_text(Cr, Text);
}

}  // namespace

void DrawEnding(Drawing& D) {
  Star(D);
  Portrait(D);
  // The size at which "Congratulations" is 14 rows high, capital to descender, less a hair so
  // that the ink does not spill into the next row.
  cairo_t* Cr = D.Cr();
  UseBoldSans(Cr, 100);
  cairo_text_extents_t Ink;
  cairo_text_extents(Cr, "Congratulations", &Ink);
  const double Size = 100 * 13.96 / Ink.height;
  TextLine(D, "Congratulations", Size, 144, 157);
  TextLine(D, "Great Leader", Size, 159, 170);
  TextLine(D, "You are very wise", Size, 191, 204);
}

}  // namespace picgen
