#pragma once
// One tick of the game: the body of the window's timer event.

#include "display/Labels.h"
#include "display/PictureArray.h"
#include "game/GameState.h"

namespace zintel {

class Platform;

// Puts the field on the window as a tick leaves it: the canvas, or the ending picture once the
// ending shows, with the labels.
void PresentPicture(const Canvas& Picture1, const PictureArray& picBG, bool Ending, const LabelSet& Labels,
                    Platform& Window);

// Whether the tick showed the ending; a paused tick shows nothing and says false.
bool Tick(GameState& S, Canvas& Picture1, PictureArray& picBG, LabelSet& Labels, Platform& Window);

}  // namespace zintel
