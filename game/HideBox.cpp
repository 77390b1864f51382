#include "game/HideBox.h"

#include "display/Canvas.h"

namespace zintel {

double BoxSizeFor(int32_t PointsDown) {
  constexpr double Factor = 1.28;
  double BoxSize = -1;
  if (PointsDown > 4) BoxSize = Factor * 150;
  if (PointsDown > 9) BoxSize = Factor * 300;
  if (PointsDown > 14) BoxSize = Factor * 450;
  if (PointsDown > 19) BoxSize = Factor * 600;
  if (PointsDown > 24) BoxSize = Factor * 750;
  if (PointsDown > 29) BoxSize = Factor * 900;
  return BoxSize;
}

HideBox HideBoxOf(double BoxSize, const Canvas& Picture1) {
  const double CentreX = Picture1.Width() / 2.0;
  const double CentreY = Picture1.Height() / 2.0;
  return {CentreX - BoxSize / 2, CentreX + BoxSize / 2, CentreY - BoxSize / 2, CentreY + BoxSize / 2};
}

}  // namespace zintel
