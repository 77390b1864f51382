#pragma once
// Cumulus clouds heaped from many round puffs on a flat base, each puff shaded as a ball lit from
// the upper left, their edges broken up into wisps. Shared by the skies of the backdrops.

#include <cstdint>

namespace picgen {

struct Cloud {
  double Left, Right, Base, Height;
  uint32_t Seed;
};

// The cloud's level at (X, Y), or -1 where the cloud is not.
double CloudLight(const Cloud& C, double X, double Y);

}  // namespace picgen
