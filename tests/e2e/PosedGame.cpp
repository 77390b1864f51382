// The real game, loaded and then posed at a blip count before it is shown, so a screen can be
// seen with a backdrop behind the field without playing up to it first.
//   zintel_posed BLIPS
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "assets/Pictures.h"
#include "game/Progression.h"

int main(int argc, char** argv) {
  const int Blips = argc > 1 ? std::atoi(argv[1]) : 1;
  if (argc != 2 || Blips < 1 || Blips > 19) {
    std::fprintf(stderr, "usage: zintel_posed BLIPS (1 to 19)\n");
    return 2;
  }
  try {
    zintel::SdlPlatform Screen(zintel::LoadIcon());
    zintel::Form1 Form(Screen, zintel::LoadPictures());
    Form.Form_Load();
    // The best score that gives this many blips, and the score at par.
    Form.State.BestScore = 2 * (Blips - 1);
    Form.State.Score = Form.State.BestScore;
    zintel::GrowBlipCount(Form.State);
    zintel::RunLoadedGame(Form, Screen);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_posed: %s\n", E.what());
    return 1;
  }
  return 0;
}
