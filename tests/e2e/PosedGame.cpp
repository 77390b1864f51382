// The real game, loaded and then posed at a blip count before it is shown, so a screen can be
// seen with a backdrop behind the field without playing up to it first. It says on standard
// error the screen's size and the timer's interval the game chose.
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
    // What the game made of the screen, for a test to compare with what it sees.
    std::fprintf(stderr, "zintel_posed: screen %d x %d twips, interval %d ms\n", Screen.ScreenWidth(),
                 Screen.ScreenHeight(), Screen.TimerInterval());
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
