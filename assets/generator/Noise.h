#pragma once
// Repeatable pseudo-random values from integer coordinates, the same on every machine.

#include <cstdint>

namespace picgen {

// A value in [0, 1) for the integers A, B and a seed.
double Hash01(int A, int B, uint32_t Seed);
// Smooth value noise in [0, 1) at (X, Y), features about Scale pixels across.
double SmoothNoise(double X, double Y, double Scale, uint32_t Seed);
// Several octaves of SmoothNoise, in [0, 1).
double Clouds(double X, double Y, double Scale, uint32_t Seed, int Octaves = 4);

}  // namespace picgen
