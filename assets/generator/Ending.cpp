// picBG(5): the congratulation. A solid red star at the top left, beside it a red portrait of a
// man's head looking upwards, and below them three centred lines of bold red text, all on black.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, 0, 0, 1, 0, 2 * Pi);
  cairo_restore(Cr);
}

struct Point {
  double X, Y;
};

// A smooth closed (or open) curve through the points, as Catmull-Rom splines.
void Smooth(cairo_t* Cr, std::initializer_list<Point> List, bool Closed = true) {
  const std::vector<Point> P(List);
  const size_t N = P.size();
  auto At = [&](long I) {
    if (Closed) return P[static_cast<size_t>((I % static_cast<long>(N) + static_cast<long>(N)) % static_cast<long>(N))];
    return P[static_cast<size_t>(std::clamp<long>(I, 0, static_cast<long>(N) - 1))];
  };
  cairo_move_to(Cr, P[0].X, P[0].Y);
  const long Segments = Closed ? static_cast<long>(N) : static_cast<long>(N) - 1;
  for (long I = 0; I < Segments; ++I) {
    const Point P0 = At(I - 1), P1 = At(I), P2 = At(I + 1), P3 = At(I + 2);
    cairo_curve_to(Cr, P1.X + (P2.X - P0.X) / 6, P1.Y + (P2.Y - P0.Y) / 6, P2.X - (P3.X - P1.X) / 6,
                   P2.Y - (P3.Y - P1.Y) / 6, P2.X, P2.Y);
  }
  if (Closed) cairo_close_path(Cr);
}

void Fill(const Drawing& D, double V) {
  D.Grey(V);
  cairo_fill(D.Cr());
}

void FillWith(const Drawing& D, cairo_pattern_t* Pattern) {
  cairo_set_source(D.Cr(), Pattern);
  cairo_fill(D.Cr());
  cairo_pattern_destroy(Pattern);
}

cairo_pattern_t* Linear(double X1, double Y1, double V1, double X2, double Y2, double V2) {
  cairo_pattern_t* P = cairo_pattern_create_linear(X1, Y1, X2, Y2);
  cairo_pattern_add_color_stop_rgb(P, 0, V1, V1, V1);
  cairo_pattern_add_color_stop_rgb(P, 1, V2, V2, V2);
  return P;
}

// The bust: coat, collar and tie square to the viewer; the head turned to the left and tipped
// back, so that the man looks up and away, lit from the front left as on a poster.
void Bust(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  // The head is drawn upright, facing left, then tipped back about the neck.
  auto HeadFrame = [Cr] {
    cairo_translate(Cr, 113, 45);
    cairo_rotate(Cr, 0.38);
    cairo_scale(Cr, 1.13, 1.13);
  };
  // The neck, shaded under the jaw, going down into the collar.
  cairo_save(Cr);
  HeadFrame();
  Smooth(Cr, {{-8, 20}, {-6, 34}, {-6, 46}, {12, 46}, {16, 30}, {14, 18}});
  FillWith(D, Linear(-8, 0, 0.6, 16, 0, 0.22));
  cairo_restore(Cr);
  // The coat: broad shoulders running out of the frame, lapels and a shirt collar.
  Smooth(Cr, {{50, 104}, {56, 86}, {74, 78}, {96, 74}, {112, 73}, {130, 74}, {150, 79}, {166, 90}, {168, 104}});
  FillWith(D, Linear(66, 0, 0.5, 157, 0, 0.22));
  cairo_move_to(Cr, 97, 74);
  cairo_line_to(Cr, 108, 98);
  cairo_line_to(Cr, 91, 98);
  cairo_line_to(Cr, 86, 80);
  cairo_close_path(Cr);
  Fill(D, 0.72);  // the lit lapel
  cairo_move_to(Cr, 126, 74);
  cairo_line_to(Cr, 116, 98);
  cairo_line_to(Cr, 132, 98);
  cairo_line_to(Cr, 138, 80);
  cairo_close_path(Cr);
  Fill(D, 0.12);  // the shaded lapel
  cairo_move_to(Cr, 97, 74);
  cairo_line_to(Cr, 112, 96);
  cairo_line_to(Cr, 126, 74);
  cairo_close_path(Cr);
  Fill(D, 0.95);  // the shirt
  cairo_move_to(Cr, 109, 82);
  cairo_line_to(Cr, 115, 82);
  cairo_line_to(Cr, 117, 98);
  cairo_line_to(Cr, 107, 98);
  cairo_close_path(Cr);
  Fill(D, 0.3);  // the tie
  cairo_move_to(Cr, 97, 74);
  cairo_line_to(Cr, 106, 76);
  cairo_line_to(Cr, 111, 84);
  cairo_close_path(Cr);
  Fill(D, 0.6);
  cairo_move_to(Cr, 126, 74);
  cairo_line_to(Cr, 117, 76);
  cairo_line_to(Cr, 113, 84);
  cairo_close_path(Cr);
  Fill(D, 0.5);

  cairo_save(Cr);
  HeadFrame();
  // Skull and face in one outline: from the crown over the forehead, brow, nose, lips and chin,
  // under the jaw and round the back of the head.
  Smooth(Cr, {{0, -31},  {-12, -27}, {-19, -17}, {-20.5, -7}, {-19, -3.5}, {-23, 2},  {-27, 7.5},
              {-22, 9},  {-21.5, 12}, {-19.5, 14}, {-20.5, 16.5}, {-18.5, 19}, {-19.5, 24}, {-15, 28},
              {-6, 26},  {4, 24},   {14, 18},   {20, 6},    {23, -8},    {19, -22},  {10, -29}});
  cairo_pattern_t* Skin = cairo_pattern_create_radial(-18, -6, 2, -6, 0, 30);
  cairo_pattern_add_color_stop_rgb(Skin, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(Skin, 0.45, 0.78, 0.78, 0.78);
  cairo_pattern_add_color_stop_rgb(Skin, 1, 0.3, 0.3, 0.3);
  FillWith(D, Skin);
  // The shadow under the jaw and down the back of the cheek.
  Smooth(Cr, {{-15, 27}, {-6, 25.5}, {4, 23.5}, {14, 17.5}, {8, 14}, {-2, 19}});
  Fill(D, 0.25);
  // Hair, combed back, leaving the temple bare.
  Smooth(Cr, {{-16, -22}, {-10, -30}, {2, -33.5}, {15, -28.5}, {22.5, -15}, {22.5, 0}, {15, -1}, {9, -8},
              {2, -14}, {-7, -17}, {-12, -18}});
  FillWith(D, Linear(-10, -30, 0.45, 20, 0, 0.12));
  cairo_set_line_width(Cr, 0.8);
  for (int K = 0; K < 4; ++K) {
    Smooth(Cr, {{-10.0 + K * 3, -23.0 + K}, {0.0 + K * 3, -27.0 + K * 1.5}, {14.0 + K, -20.0 + K * 2.5}}, false);
    D.Grey(0.6);
    cairo_stroke(Cr);
  }
  // The ear.
  Ellipse(Cr, 9, 2, 3.6, 6.5, 0.15);
  Fill(D, 0.5);
  Ellipse(Cr, 9.5, 2.5, 1.6, 3.8, 0.15);
  Fill(D, 0.22);
  // Brow, eye turned upwards, the shadow of the eye socket.
  Smooth(Cr, {{-19, -8}, {-14, -10}, {-8, -9}, {-9, -7}, {-15, -7.5}});
  Fill(D, 0.2);
  Smooth(Cr, {{-17.5, -4}, {-14, -6}, {-10, -4.5}, {-13.5, -2.5}});
  Fill(D, 0.95);
  Ellipse(Cr, -15.2, -4.6, 1.5, 1.3);
  Fill(D, 0.05);
  // The nostril, the line of the mouth and the cheek's fold.
  Ellipse(Cr, -20.5, 7.5, 1.6, 0.9, 0.3);
  Fill(D, 0.2);
  Smooth(Cr, {{-20, 14}, {-16, 14.3}, {-13, 13.3}}, false);
  cairo_set_line_width(Cr, 1.1);
  D.Grey(0.15);
  cairo_stroke(Cr);
  Smooth(Cr, {{-17, 4}, {-13, 10}, {-12.5, 14}}, false);
  cairo_set_line_width(Cr, 0.9);
  D.Grey(0.45);
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

// A bust in three-quarter view within its box; whatever reaches past the box is cut at it, so the
// picture covers the box's edge rows and columns exactly.
void Portrait(const Drawing& D) {
  cairo_t* Cr = D.Cr();
  cairo_save(Cr);
  cairo_rectangle(Cr, PortraitBox.Left, PortraitBox.Top, PortraitBox.Right + 1 - PortraitBox.Left,
                  PortraitBox.Bottom + 1 - PortraitBox.Top);
  cairo_clip(Cr);
  Bust(D);
  cairo_restore(Cr);
}

// Where a line of text goes: its font size and the baseline's height.
struct Setting {
  double Size;
  double Baseline;
};

// The first and last rows that Text, set at S and centred across the shown width, leaves any ink
// in once drawn.
std::pair<int, int> InkRows(const char* Text, Setting S) {
  Drawing Scratch(206, 216);
  cairo_t* Cr = Scratch.Cr();
  UseBoldSans(Cr, S.Size);
  cairo_text_extents_t Ink;
  cairo_text_extents(Cr, Text, &Ink);
  cairo_move_to(Cr, ShownWidth / 2 - (Ink.x_bearing + Ink.width / 2), S.Baseline);
  Scratch.Grey(1.0);
  cairo_show_text(Cr, Text);
  int First = -1, Last = -1;
  for (int Y = 0; Y < Scratch.Height(); ++Y) {
    for (int X = 0; X < Scratch.Width(); ++X) {
      if (Scratch.Level(X, Y) > 0) {
        if (First < 0) First = Y;
        Last = Y;
        break;
      }
    }
  }
  return {First, Last};
}

// The setting, nearest to the size asked for, at which the line's ink covers exactly the rows
// First to Last: the anti-aliased edges decide which rows are touched, so it is found by trying.
Setting Fit(const char* Text, double Size, int First, int Last) {
  for (int Step = 0; Step < 200; ++Step) {
    // 1, -1, 2, -2, ... hundredths of a pixel away from the size asked for.
    const int Hundredths = (Step % 2 == 0 ? 1 : -1) * ((Step + 1) / 2);
    const double Tried = Size + Hundredths * 0.01;
    for (int Sixteenth = 0; Sixteenth < 16; ++Sixteenth) {
      // Put the ink's top at the first row, then nudge down by sixteenths of a pixel.
      cairo_text_extents_t Ink;
      {
        Drawing Probe(1, 1);
        UseBoldSans(Probe.Cr(), Tried);
        cairo_text_extents(Probe.Cr(), Text, &Ink);
      }
      const Setting S{Tried, First - Ink.y_bearing + Sixteenth / 16.0};
      if (InkRows(Text, S) == std::make_pair(First, Last)) return S;
    }
  }
  throw std::runtime_error(std::string("no size fits \"") + Text + "\" to its rows");
}

// One line of text, centred on the part of the picture that is shown.
void TextLine(const Drawing& D, const char* Text, Setting S) {
  cairo_t* Cr = D.Cr();
  UseBoldSans(Cr, S.Size);
  cairo_text_extents_t Ink;
  cairo_text_extents(Cr, Text, &Ink);
  cairo_move_to(Cr, ShownWidth / 2 - (Ink.x_bearing + Ink.width / 2), S.Baseline);
  D.Grey(1.0);
  cairo_show_text(Cr, Text);
}

}  // namespace

void DrawEnding(Drawing& D) {
  Star(D);
  Portrait(D);
  // One size for all three lines, the one at which "Congratulations", capital to descender,
  // fills its fourteen rows; each line is then fitted to its own rows.
  const Setting First = Fit("Congratulations", 14.0, 144, 157);
  TextLine(D, "Congratulations", First);
  TextLine(D, "Great Leader", Fit("Great Leader", First.Size, 159, 170));
  TextLine(D, "You are very wise", Fit("You are very wise", First.Size, 191, 204));
}

}  // namespace picgen
