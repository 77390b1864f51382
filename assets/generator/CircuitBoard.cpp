// picBG(1): a circuit board. A 16-pin chip sits in the middle with eight pads down each side;
// copper traces run from its pins to round pads about the board, and two parallel traces leave
// at the right edge.

#include <cmath>

#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr double Pi = 3.14159265358979323846;

// The chip: body and pin rows.
constexpr double ChipLeft = 44;
constexpr double ChipRight = 64;
constexpr double ChipTop = 27;
constexpr double PinPitch = 7;
constexpr int PinsPerSide = 8;
constexpr double ChipBottom = ChipTop + PinPitch * PinsPerSide + 1;

double PinY(int I) { return ChipTop + 4.5 + PinPitch * I; }

void Trace(const Drawing& D, std::initializer_list<std::pair<double, double>> Points, double Width) {
  cairo_t* Cr = D.Cr();
  bool First = true;
  for (const auto& [X, Y] : Points) {
    if (First) cairo_move_to(Cr, X, Y); else cairo_line_to(Cr, X, Y);
    First = false;
  }
  // Etched copper has hard edges; soft ones would break up when the game shrinks the board.
  cairo_save(Cr);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(Cr, Width);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  D.Grey(0.55);
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

void Pad(const Drawing& D, double X, double Y) {
  cairo_t* Cr = D.Cr();
  D.Grey(1.0);
  cairo_arc(Cr, X, Y, 3.3, 0, 2 * Pi);
  cairo_fill(Cr);
  D.Grey(0.0);
  cairo_arc(Cr, X, Y, 1.2, 0, 2 * Pi);
  cairo_fill(Cr);
}

}  // namespace

void DrawCircuitBoard(Drawing& D) {
  cairo_t* Cr = D.Cr();
  // The bare board: a faint weave of glass fibre, half of it black.
  for (int Y = 0; Y < D.Height(); ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      const double Weave = ((X + Y) % 4 == 0 || (X - Y + 400) % 4 == 0) ? 1 : 0;
      const double N = SmoothNoise(X, Y, 9, 21);
      D.SetLevel(X, Y, Weave * (0.06 + 0.05 * N));
    }
  }

  // Traces: out from each pin, a slanting run, then straight on to its pad. In each fan the pins
  // nearer the middle turn further out, so no two traces touch.
  constexpr double Slant = 0.5;  // sideways run per pixel of rise on the left, 0.4 on the right
  for (int I = 0; I < PinsPerSide; ++I) {
    const double Y = PinY(I);
    const bool Upper = I < 4;
    const double EndY = Upper ? 8 + 12.0 * I : 62 + 12.0 * (I - 4);
    const double Bend = Upper ? 36 - I : 29 + I;
    Trace(D, {{ChipLeft - 4, Y}, {Bend, Y}, {Bend - std::abs(EndY - Y) * Slant, EndY}, {9, EndY}}, 2.6);
    Pad(D, 9, EndY);
  }
  for (int I = 0; I < PinsPerSide; ++I) {
    const double Y = PinY(I);
    if (I == 3 || I == 4) {
      // The pair that leaves the board at the right edge.
      const double EndY = I == 3 ? 48.0 : 54.0;
      Trace(D, {{ChipRight + 4, Y}, {80, Y}, {80 + std::abs(EndY - Y), EndY}, {110, EndY}}, 2.6);
      continue;
    }
    const bool Upper = I < 3;
    const double EndY = Upper ? 8 + 13.0 * I : 70 + 14.0 * (I - 5);
    const double Bend = Upper ? 72 + I : 79 - I;
    const double EndX = 96 - (I % 2) * 6;
    Trace(D, {{ChipRight + 4, Y}, {Bend, Y}, {Bend + std::abs(EndY - Y) * 0.4, EndY}, {EndX, EndY}}, 2.6);
    Pad(D, EndX, EndY);
  }

  // Pins: bright solder pads just outside the body.
  for (int I = 0; I < PinsPerSide; ++I) {
    D.Rect(ChipLeft - 6, PinY(I) - 2, 7, 4, 1.0);
    D.Rect(ChipRight - 1, PinY(I) - 2, 7, 4, 1.0);
  }
  // The body: black plastic with a lit rim and the notch at the top.
  D.Rect(ChipLeft, ChipTop, ChipRight - ChipLeft, ChipBottom - ChipTop, 0.75);
  D.Rect(ChipLeft + 2, ChipTop + 2, ChipRight - ChipLeft - 4, ChipBottom - ChipTop - 4, 0.0);
  D.Grey(0.75);
  cairo_arc(Cr, (ChipLeft + ChipRight) / 2, ChipTop + 1, 3.5, 0, Pi);
  cairo_fill(Cr);
  D.Grey(0.25);
  cairo_arc(Cr, ChipLeft + 6, ChipTop + 7, 1.6, 0, 2 * Pi);
  cairo_fill(Cr);
}

}  // namespace picgen
