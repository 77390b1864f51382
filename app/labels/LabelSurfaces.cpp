#include "app/labels/LabelSurfaces.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zintel {

namespace {

bool SameRect(const SDL_Rect& A, const SDL_Rect& B) { return A.x == B.x && A.y == B.y && A.w == B.w && A.h == B.h; }

void Copy(SDL_Surface* Line, SDL_Rect Where, SDL_Surface* Target) {
  // The blit clips Where to the target and writes the result back: it gets a copy.
  SDL_BlitSurface(Line, nullptr, Target, &Where);
}

}  // namespace

LabelSurfaces::LabelSurfaces(int Scale) : Font(Scale) {}

void LabelSurfaces::Place(const LabelSet& Labels, const SDL_PixelFormat* WindowFormat, std::vector<SDL_Rect>& Changed) {
  if (WindowFormat->format != Format) {
    Lines.Forget();
    Format = WindowFormat->format;
  }
  const auto All = Labels.Drawn();
  for (size_t I = 0; I < All.size(); ++I) {
    const Label& L = *All[I];
    // Converting keeps the colour key, now in the window's format. A hidden label's caption
    // waits until it shows.
    const bool Remade = L.Visible && Lines.Update(I, L, [WindowFormat](SDL_Surface* Rendered) {
      return SDL_ConvertSurface(Rendered, WindowFormat, 0);
    });
    PlacedLines& Now = Scratch;
    Now.clear();
    Lines.ForEachShown(I, L, [&Now](SDL_Surface* Pixels, const SDL_Rect& Where) { Now.push_back({Pixels, Where}); });
    PlacedLines& Before = Shown[I];
    const bool Moved = !std::equal(Before.begin(), Before.end(), Now.begin(), Now.end(),
                                   [](const Placed& A, const Placed& B) { return SameRect(A.Where, B.Where); });
    if (Remade || Moved) {
      for (const Placed& P : Before) Changed.push_back(P.Where);
      if (Moved) {
        for (const Placed& P : Now) Changed.push_back(P.Where);
      }
    }
    std::swap(Before, Now);
  }
}

void LabelSurfaces::Draw(SDL_Surface* Target, std::span<const SDL_Rect> Redrawn) {
  for (const PlacedLines& Label : Shown) {
    for (const Placed& P : Label) {
      if (std::any_of(Redrawn.begin(), Redrawn.end(),
                      [&P](const SDL_Rect& R) { return SDL_HasIntersection(&P.Where, &R) == SDL_TRUE; })) {
        Copy(P.Pixels, P.Where, Target);
      }
    }
  }
}

void LabelSurfaces::DrawAll(SDL_Surface* Target) {
  for (const PlacedLines& Label : Shown) {
    for (const Placed& P : Label) Copy(P.Pixels, P.Where, Target);
  }
}

}  // namespace zintel
