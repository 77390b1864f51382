#include "Noise.h"

#include <cmath>

namespace picgen {

double Hash01(int A, int B, uint32_t Seed) {
  uint32_t H = Seed * 0x9E3779B9U;
  H ^= static_cast<uint32_t>(A) * 0x85EBCA6BU;
  H = (H << 13) | (H >> 19);
  H ^= static_cast<uint32_t>(B) * 0xC2B2AE35U;
  H ^= H >> 16;
  H *= 0x7FEB352DU;
  H ^= H >> 15;
  H *= 0x846CA68BU;
  H ^= H >> 16;
  return static_cast<double>(H >> 8) / 16777216.0;
}

double SmoothNoise(double X, double Y, double Scale, uint32_t Seed) {
  const double U = X / Scale;
  const double V = Y / Scale;
  const int I = static_cast<int>(std::floor(U));
  const int J = static_cast<int>(std::floor(V));
  double Fu = U - I;
  double Fv = V - J;
  Fu = Fu * Fu * (3 - 2 * Fu);
  Fv = Fv * Fv * (3 - 2 * Fv);
  const double A = Hash01(I, J, Seed);
  const double B = Hash01(I + 1, J, Seed);
  const double C = Hash01(I, J + 1, Seed);
  const double D = Hash01(I + 1, J + 1, Seed);
  return (A + (B - A) * Fu) + ((C + (D - C) * Fu) - (A + (B - A) * Fu)) * Fv;
}

double Clouds(double X, double Y, double Scale, uint32_t Seed, int Octaves) {
  double Sum = 0;
  double Weight = 1;
  double Total = 0;
  for (int O = 0; O < Octaves; ++O) {
    Sum += Weight * SmoothNoise(X, Y, Scale, Seed + static_cast<uint32_t>(O) * 7919U);
    Total += Weight;
    Weight *= 0.5;
    Scale *= 0.5;
  }
  return Sum / Total;
}

}  // namespace picgen
