#include "app/labels/LabelTextures.h"

#include <cstddef>

namespace zintel {

LabelTextures::LabelTextures(SDL_Renderer* Renderer, int Scale) : Renderer(Renderer), Font(Scale) {}

void LabelTextures::Draw(const LabelSet& Labels) {
  const auto All = Labels.Drawn();
  for (size_t I = 0; I < All.size(); ++I) {
    const Label& L = *All[I];
    if (!L.Visible) continue;
    Lines.Update(I, L, [this](SDL_Surface* Rendered) { return SDL_CreateTextureFromSurface(Renderer, Rendered); });
    Lines.ForEachShown(
        I, L, [this](SDL_Texture* Shown, const SDL_Rect& Where) { SDL_RenderCopy(Renderer, Shown, nullptr, &Where); });
  }
}

}  // namespace zintel
