#include "app/screen/RendererScreen.h"

#include <cstdint>
#include <utility>

namespace zintel {

namespace {

// Packed red + 256 green + 65536 blue is SDL's XBGR8888: a graphics card takes the canvas as it is.
constexpr Uint32 CanvasFormat = SDL_PIXELFORMAT_XBGR8888;

SDL_Rect RectOf(PixelRect R) { return {R.Left, R.Top, R.Width, R.Height}; }

}  // namespace

RendererScreen::RendererScreen(SdlHandle<SDL_Renderer> Taken, int Scale)
    : Renderer(std::move(Taken)), Scale(Scale < 1 ? 1 : Scale), Painter(Renderer.get(), this->Scale) {}

void RendererScreen::Present(const Canvas& Source, PixelRect FromRect, PixelRect ToRect, const LabelSet& Labels) {
  if (!Picture || PictureWidth != Source.WidthPixels() || PictureHeight != Source.HeightPixels()) {
    Picture.reset(SDL_CreateTexture(Renderer.get(), CanvasFormat, SDL_TEXTUREACCESS_STREAMING, Source.WidthPixels(),
                                    Source.HeightPixels()));
    PictureWidth = Source.WidthPixels();
    PictureHeight = Source.HeightPixels();
    if (Picture) SDL_SetTextureScaleMode(Picture.get(), SDL_ScaleModeNearest);
  }
  HasPicture = Picture && Upload(Source);
  From = RectOf(FromRect);
  To = RectOf(ToRect);
  Draw(Labels);
}

bool RendererScreen::Upload(const Canvas& Source) {
  const int Pitch = Source.WidthPixels() * static_cast<int>(sizeof(int32_t));
  return SDL_UpdateTexture(Picture.get(), nullptr, Source.Pixels(), Pitch) == 0;
}

void RendererScreen::Repaint(const LabelSet& Labels) { Draw(Labels); }

void RendererScreen::Refit(PixelRect ToRect, const LabelSet& Labels) {
  To = RectOf(ToRect);
  Draw(Labels);
}

void RendererScreen::Draw(const LabelSet& Labels) {
  SDL_SetRenderDrawColor(Renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(Renderer.get());
  if (HasPicture && From.w > 0 && From.h > 0 && To.w > 0 && To.h > 0) {
    if (Scale == 1) {
      SDL_RenderCopy(Renderer.get(), Picture.get(), &From, &To);
    } else {
      DrawScaled();
    }
  }
  Painter.Draw(Labels);
  SDL_RenderPresent(Renderer.get());
}

void RendererScreen::DrawScaled() {
  const int W = To.w / Scale;
  const int H = To.h / Scale;
  if (W <= 0 || H <= 0) return;
  if (!Field || FieldWidth != W || FieldHeight != H) {
    Field.reset(SDL_CreateTexture(Renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H));
    FieldWidth = W;
    FieldHeight = H;
    if (Field) SDL_SetTextureScaleMode(Field.get(), SDL_ScaleModeNearest);
  }
  const SDL_Rect Logical{0, 0, W, H};
  if (!Field || SDL_SetRenderTarget(Renderer.get(), Field.get()) != 0) {
    // A renderer that cannot draw into a texture still shows the field, stretched in one go.
    SDL_RenderCopy(Renderer.get(), Picture.get(), &From, &To);
    return;
  }
  SDL_RenderCopy(Renderer.get(), Picture.get(), &From, &Logical);
  SDL_SetRenderTarget(Renderer.get(), nullptr);
  const SDL_Rect Onto{To.x, To.y, W * Scale, H * Scale};
  SDL_RenderCopy(Renderer.get(), Field.get(), &Logical, &Onto);
}

}  // namespace zintel
