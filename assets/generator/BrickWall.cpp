// picBG(0): a brick wall in running bond. Courses are 12 pixels high and bricks 38 long, each
// course shifted by half a brick; the mortar joints and the top and left edges of each brick catch
// the light, the faces fall away into black towards their lower right.

#include <cmath>

#include "Noise.h"
#include "Subjects.h"

namespace picgen {
namespace {

constexpr int Course = 12;
constexpr int Brick = 38;
constexpr int Joint = 2;  // mortar width, so a joint survives the shrink into the play area

}  // namespace

void DrawBrickWall(Drawing& D) {
  for (int Y = 0; Y < D.Height(); ++Y) {
    const int Row = Y / Course;
    const int InCourse = Y % Course;
    const int Shift = (Row % 2 == 0) ? 7 : 7 + Brick / 2;
    for (int X = 0; X < D.Width(); ++X) {
      const int Along = X + Brick - Shift;
      const int Column = Along / Brick;
      const int InBrick = Along % Brick;
      double V = 0;
      const auto BrickSeed = static_cast<uint32_t>(Row * 31 + Column + 100);
      if (InCourse < Joint || InBrick < Joint) {
        // Mortar: sunk a little behind the bricks, rough.
        V = 0.6 + 0.25 * Hash01(X, Y, 11);
      } else {
        const int Fx = InBrick - Joint;   // 0 at the brick's left edge
        const int Fy = InCourse - Joint;  // 0 at its top edge
        const int FaceW = Brick - Joint;
        const int FaceH = Course - Joint;
        if (Fy == FaceH - 1 || Fx == FaceW - 1) {
          V = 0;  // the shadowed lower and right edges
        } else if (Fy == 0 || Fx == 0) {
          V = 0.82 + 0.18 * Hash01(X, Y, 12);  // the top and left edges catch the light
        } else {
          // The face: a dim clay grain, each brick its own shade, fading to black away from the
          // light and pitted all over.
          const double Shade = 0.75 + 0.5 * Hash01(Row, Column, 15);
          const double Light = Shade * (1.0 - 0.45 * Fx / FaceW - 0.5 * Fy / FaceH);
          const double Grain = Hash01(X, Y, BrickSeed);
          const double Blotch = SmoothNoise(X, Y, 4, 14);
          V = Grain * 0.6 + Blotch * 0.6 + Light * 0.35 > 0.72 ? 0.16 + 0.34 * Light * (0.5 + Grain) : 0;
        }
      }
      D.SetLevel(X, Y, V);
    }
  }
}

}  // namespace picgen
