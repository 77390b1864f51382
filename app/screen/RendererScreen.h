#pragma once
// The window drawn by SDL's renderer on a graphics card: the canvas goes up to one streaming
// texture in its own pixel format, and every draw clears the window, copies the texture
// stretched over the field and the labels' textures over the strip, and presents. At a desktop's
// scale above 1 the canvas is stretched over the field's logical pixels first, in a texture of
// their size, and that enlarged by the scale: each canvas pixel covers whole blocks of pixels.

#include <SDL.h>

#include "app/labels/LabelTextures.h"
#include "app/SdlHandles.h"
#include "app/screen/WindowScreen.h"

namespace zintel {

class RendererScreen final : public WindowScreen {
 public:
  // Takes over a renderer on the window, whose labels are drawn Scale times as large. Throws
  // StartError when the labels' font will not open.
  explicit RendererScreen(SdlHandle<SDL_Renderer> Taken, int Scale = 1);

  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  void Repaint(const LabelSet& Labels) override;
  void Refit(PixelRect To, const LabelSet& Labels) override;

 private:
  void Draw(const LabelSet& Labels);
  bool Upload(const Canvas& Source);

  // Stretches the picture over the field through a texture of its logical pixels.
  void DrawScaled();

  SdlHandle<SDL_Renderer> Renderer;
  int Scale;
  LabelTextures Painter;
  SdlHandle<SDL_Texture> Field;  // the field in logical pixels, at a scale above 1
  int FieldWidth = 0;
  int FieldHeight = 0;
  // The last picture presented, kept as it went up so a repaint can show it again.
  SdlHandle<SDL_Texture> Picture;
  int PictureWidth = 0;
  int PictureHeight = 0;
  SDL_Rect From{};
  SDL_Rect To{};
  bool HasPicture = false;
};

}  // namespace zintel
