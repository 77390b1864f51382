#include "game/Tick.h"

#include "app/Platform.h"
#include "display/Presentation.h"
#include "display/Scene.h"
#include "game/HideBox.h"
#include "game/MoveBalls.h"
#include "game/Progression.h"
#include "game/Steer.h"

namespace zintel {

// The order below is the game: the balls read the canvas the previous tick drew, the labels
// show the score before the blip count grows, and the picture goes on the window last.
bool Tick(GameState& S, Canvas& Picture1, PictureArray& picBG, LabelSet& Labels, Platform& Window) {
  // Paused: nothing moves and the window keeps its last picture.
  if (S.Running == False) return false;

  const int32_t PointsDown = PointsDownOf(S);
  UpdatePointsDown(Labels, PointsDown);

  const double BoxSize = BoxSizeFor(PointsDown);
  const HideBox Box = HideBoxOf(BoxSize, Picture1);

  Steer(S, Box);

  int16_t Backdrop = BackdropFor(S.BlipCount);
  ForceGravity(S);

  Boolean Ending = False;
  if (EndingReached(S)) {
    Backdrop = EndingPicture;
    Ending = True;
  }

  MoveBalls(S, Picture1, Ending);

  DrawScene(Picture1, picBG, S, Backdrop, PointsDown, Box, Ending);

  UpdateScoreAndBlips(Labels, S.Score, S.BlipCount);

  GrowBlipCount(S);

  if (Ending != False) HideAll(Labels);
  PresentPicture(Picture1, picBG, Ending != False, Labels, Window);
  return Ending != False;
}

void PresentPicture(const Canvas& Picture1, const PictureArray& picBG, bool Ending, const LabelSet& Labels,
                    Platform& Window) {
  const Canvas& Shown = Ending ? picBG[EndingPicture] : Picture1;
  const Presentation Where = PresentationOf(Shown, Window.WindowWidth(), Window.WindowHeight());
  Window.Present(Shown, Where.From, Where.To, Labels);
}

}  // namespace zintel
