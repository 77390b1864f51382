// The labels' font on the systems that have no Terminus of their own (Windows, the page): the
// copy the build carries inside the game.
#include "app/Desktop.h"
#include "assets/EmbeddedFont.h"

namespace zintel {

SDL_RWops* OpenLabelFontFile() {
  const EmbeddedFile& Font = EmbeddedLabelFont();
  return SDL_RWFromConstMem(Font.Data, static_cast<int>(Font.Size));
}

const char* LabelFontName() { return EmbeddedLabelFont().Name; }

}  // namespace zintel
