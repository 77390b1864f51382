// The real game, loaded and then posed at a blip count before it is shown, so a screen can be
// seen with a backdrop behind the field without playing up to it first. It says on standard
// error the screen's size and the timer's interval the game chose.
//   zintel_posed BLIPS [paused]
// paused: the game pauses itself, as P does, at its first picture, with no ball yet near the
// paddles' rows: the same picture on every screen, however slow the machine, for a test to hold
// one screen's against another's.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "app/ForwardingPlatform.h"
#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "assets/Pictures.h"
#include "game/Progression.h"

namespace {

// Presses P, through the loop as a key comes, once the first picture has been shown: the loop
// takes it before the next tick.
class PausesAtFirstPicture final : public zintel::ForwardingPlatform {
 public:
  PausesAtFirstPicture(zintel::Platform& Next, bool Pauses) : ForwardingPlatform(Next), Pending(Pauses) {}

  void Present(const zintel::Canvas& Source, zintel::PixelRect From, zintel::PixelRect To,
               const zintel::LabelSet& Labels) override {
    ForwardingPlatform::Present(Source, From, To, Labels);
    if (!Pending) return;
    Pending = false;
    SDL_Event P{};
    P.type = SDL_KEYDOWN;
    P.key.state = SDL_PRESSED;
    P.key.keysym.sym = SDLK_p;
    SDL_PushEvent(&P);
  }

 private:
  bool Pending;
};

// The lowest row of the canvas a ball starts on when paused, well above the player's paddle, so
// none is beside either paddle at the first picture.
constexpr int LowestStartRow = 80;

}  // namespace

int main(int argc, char** argv) {
  const int Blips = argc > 1 ? std::atoi(argv[1]) : 1;
  const bool Paused = argc == 3 && std::strcmp(argv[2], "paused") == 0;
  if ((argc != 2 && !Paused) || Blips < 1 || Blips > 19) {
    std::fprintf(stderr, "usage: zintel_posed BLIPS [paused] (BLIPS 1 to 19)\n");
    return 2;
  }
  try {
    zintel::SdlPlatform Screen(zintel::LoadIcon());
    PausesAtFirstPicture Window(Screen, Paused);
    zintel::Form1 Form(Window, zintel::LoadPictures());
    Form.Form_Load();
    // What the game made of the screen, for a test to compare with what it sees.
    std::fprintf(stderr, "zintel_posed: screen %d x %d twips, interval %d ms\n", Screen.ScreenWidth(),
                 Screen.ScreenHeight(), Screen.TimerInterval());
    // The best score that gives this many blips, and the score at par.
    Form.State.BestScore = 2 * (Blips - 1);
    Form.State.Score = Form.State.BestScore;
    zintel::GrowBlipCount(Form.State);
    for (int I = 0; Paused && I < zintel::BallTable::Size; ++I) {
      if (Form.State.BallY(I).Value > LowestStartRow * zintel::TwipsPerPixel) {
        Form.State.BallY.Let(I, zintel::Int16(LowestStartRow * zintel::TwipsPerPixel));
      }
    }
    zintel::RunLoadedGame(Form, Screen);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_posed: %s\n", E.what());
    return 1;
  }
  return 0;
}
