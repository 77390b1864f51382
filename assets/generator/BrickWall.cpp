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
      if (InCourse < Joint || InBrick < Joint) {
        // Mortar: bright, a little rough.
        V = 0.78 + 0.22 * Hash01(X, Y, 11);
      } else {
        const int Fx = InBrick - Joint;   // 0 at the brick's left edge
        const int Fy = InCourse - Joint;  // 0 at its top edge
        const int FaceW = Brick - Joint;
        const int FaceH = Course - Joint;
        if (Fy == 0 || Fx == 0) {
          V = 0.6 + 0.1 * Hash01(X, Y, 12);  // the lit top and left edges
        } else if (Fy == FaceH - 1 || Fx == FaceW - 1) {
          V = 0;  // shadowed lower and right edges
        } else {
          // The face: a dim clay grain that fades to black away from the light.
          const double Light = 1.0 - 0.55 * Fx / FaceW - 0.6 * Fy / FaceH;
          const double Grain = Hash01(X, Y, 13 + static_cast<uint32_t>(Row * 31 + Column));
          const double Blotch = SmoothNoise(X, Y, 5, 14);
          V = Grain * Light + 0.25 * Blotch > 0.62 ? 0.22 + 0.25 * Light * Grain : 0;
        }
      }
      D.SetLevel(X, Y, V);
    }
  }
}

}  // namespace picgen
