#include "Cumulus.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace picgen {

double CloudLight(const Cloud& C, double X, double Y) {
  if (Y > C.Base + 1) return -1;
  double Best = -1;
  const double Width = C.Right - C.Left;
  for (int I = 0; I < 14; ++I) {
    const double T = (I + 0.5) / 14;
    const double Hump = std::sin(T * 3.14159265358979323846);  // tallest in the middle
    const double R = (0.35 + 0.65 * Hump) * C.Height * (0.45 + 0.35 * Hash01(I, 0, C.Seed));
    const double Px = C.Left + Width * T + 3 * (Hash01(I, 1, C.Seed) - 0.5);
    const double Py = C.Base - R * 0.8 - C.Height * 0.35 * Hump * Hash01(I, 2, C.Seed);
    const double Dx = (X - Px) / R;
    const double Dy = (Y - Py) / R;
    const double Rr = Dx * Dx + Dy * Dy;
    // A ragged rim: the noise decides how far out each puff reaches.
    const double Reach = 0.8 + 0.35 * SmoothNoise(X, Y, 2.2, C.Seed + 9);
    if (Rr >= Reach * Reach) continue;
    const double Dz = std::sqrt(std::max(0.0, 1 - Rr));
    Best = std::max(Best, std::clamp(-0.5 * Dx - 0.65 * Dy + 0.55 * Dz, 0.0, 1.0));
  }
  if (Best < 0) return -1;
  const double Under = std::clamp((C.Base - Y) / 4.0, 0.0, 1.0);
  const double Grain = 0.85 + 0.3 * SmoothNoise(X, Y, 3, C.Seed + 17);
  return std::clamp((0.18 + 0.82 * Best * (0.5 + 0.5 * Under)) * Grain, 0.0, 1.0);
}

}  // namespace picgen
