#include "tests/e2e/ScreenLayout.h"

#include <algorithm>

#include "tests/e2e/TextMask.h"

namespace zintel::e2e {

std::optional<int> PlayerPaddleLeft(const ScreenLayout& L, const Shot& S) {
  int RunStart = -1;
  std::optional<int> Found;
  int Candidates = 0;
  for (int Px = 0; Px <= ShownCanvasPixels; ++Px) {
    const bool Green = Px < ShownCanvasPixels && L.CanvasPixel(S, Px, PlayerPaddleRow) == BallGreen;
    if (Green && RunStart < 0) RunStart = Px;
    if (!Green && RunStart >= 0) {
      if (Px - RunStart == PaddlePixels) {
        Found = RunStart;
        ++Candidates;
      } else if (Px - RunStart > 1) {
        return std::nullopt;  // the paddle with a ball beside it, or something else
      }
      RunStart = -1;
    }
  }
  if (Candidates != 1) return std::nullopt;
  return Found;
}

bool FieldShows(const ScreenLayout& L, const Shot& S, const int32_t* Packed, int SourceWidth, int SourceHeight) {
  const int ShownWidth = SourceWidth - 5;
  for (int Py = 0; Py < SourceHeight; ++Py) {
    for (int Px = 0; Px < ShownWidth; ++Px) {
      const uint32_t Expected = ScreenColour(Packed[static_cast<size_t>(Py) * SourceWidth + Px]);
      if (S.At(L.ScreenX(Px, ShownWidth), L.ScreenY(Py, SourceHeight)) != Expected) return false;
    }
  }
  return true;
}

bool SameField(const ScreenLayout& L, const Shot& A, const Shot& B) {
  for (int Y = 0; Y < L.Height; ++Y) {
    for (int X = 0; X < L.FieldWidth(); ++X) {
      if (A.At(X, Y) != B.At(X, Y)) return false;
    }
  }
  return true;
}

Shot Inside(const Shot& S, int Left, int Top, int Width, int Height) {
  const int Right = std::min(Left + Width, S.Width);
  const int Bottom = std::min(Top + Height, S.Height);
  Left = std::max(Left, 0);
  Top = std::max(Top, 0);
  Shot Part{std::max(Right - Left, 0), std::max(Bottom - Top, 0), {}};
  Part.Pixels.reserve(static_cast<size_t>(Part.Width) * static_cast<size_t>(Part.Height));
  for (int Y = Top; Y < Bottom; ++Y) {
    for (int X = Left; X < Right; ++X) Part.Pixels.push_back(S.At(X, Y));
  }
  return Part;
}

bool LaidOut(const Shot& Window) {
  const ScreenLayout L{Window.Width, Window.Height};
  return L.CanvasPixel(Window, BorderLeft, BorderTop) == BorderGreen &&
         L.CanvasPixel(Window, BorderRight, BorderBottom) == BorderGreen &&
         ShowsText(Window, L.LabelLeft(), ScreenLayout::TitleTop(), "Corvane Zintel") &&
         ShowsText(Window, L.LabelLeft(), L.ScoreTop(), "Score: ");
}

}  // namespace zintel::e2e
