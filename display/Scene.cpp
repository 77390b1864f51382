#include "display/Scene.h"

#include <cstddef>

#include "game/Paddle.h"

namespace zintel {

namespace {

// A paddle is a line 90 twips long; a position that overflowed draws nothing.
void DrawPaddle(Canvas& Picture1, Int16 X, Int16 Y) {
  const Int16 Left = X - PaddleHalfLength;
  const Int16 Right = X + PaddleHalfLength;
  if (Left.Ok && Right.Ok && Y.Ok) Picture1.Line(Left.Value, Y.Value, Right.Value, Y.Value, BallColour);
}

}  // namespace

PixelRect BackdropArea(int16_t MinX, int16_t MinY, int16_t MaxX, int16_t MaxY) {
  const double Pixel = TwipsPerPixel;
  return {RoundHalfEven(MinX / Pixel + 1), RoundHalfEven(MinY / Pixel + 1), RoundHalfEven((MaxX - MinX) / Pixel - 2),
          RoundHalfEven((MaxY - MinY) / Pixel - 2)};
}

void DrawScene(Canvas& Picture1, PictureArray& picBG, GameState& S, int16_t Backdrop, int32_t PointsDown,
               const HideBox& Box, Boolean Ending) {
  // Cleared, the border, the backdrop inside it.
  picBG.DrawField(Picture1, Backdrop, S.MinX, S.MinY, S.MaxX, S.MaxY);

  // At exactly five points down the box already hides balls but is not drawn yet.
  if (PointsDown > 5) {
    const auto Left = static_cast<float>(Box.BoxLeft);
    const auto Right = static_cast<float>(Box.BoxRight);
    const auto Top = static_cast<float>(Box.BoxTop);
    const auto Bottom = static_cast<float>(Box.BoxBottom);
    Picture1.FilledBox(Left, Top, Right, Bottom, 0);
    Picture1.Box(Left, Top, Right, Bottom, BoxOutlineColour);
  }

  const int Last = S.BlipCount - 1;
  for (int I = 0; I <= Last; ++I) {
    if (!Enters(Box.Shows(S.BallX(I), S.BallY(I)))) continue;
    const Int16 X = S.BallX(I);
    const Int16 Y = S.BallY(I);
    if (X.Ok && Y.Ok) Picture1.SetPoint(X.Value, Y.Value, BallColour);
  }

  ClampPaddle(S.PlayerX, S.MinX, S.MaxX);

  if (Ending == False) DrawPaddle(Picture1, S.ComputerX, Int16(S.MinY) + 30);
  DrawPaddle(Picture1, S.PlayerX, Int16(S.MaxY) - 30);
}

}  // namespace zintel
