// The real game, exactly as the zintel executable plays it, with one thing added from outside
// its code: a Platform in front of the SDL window that passes every call on unchanged and notes
// the moment each tick's picture has gone onto the screen. zintel_measure reads those moments.
// Without arguments it plays from the start, like the game; with BLIPS it is posed at that many
// blips first (the best score that gives them, the score at par), so a full field is measured
// without playing up to it.
//   zintel_measured_game [BLIPS]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "app/Form1.h"
#include "app/ForwardingPlatform.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "bench/PresentLog.h"
#include "game/Progression.h"

namespace {

using namespace zintel;

class RecordingPlatform final : public ForwardingPlatform {
 public:
  RecordingPlatform(SdlPlatform& Screen, bench::PresentLog& Log) : ForwardingPlatform(Screen), Log(Log) {}

  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override {
    ForwardingPlatform::Present(Source, From, To, Labels);
    Log.Presented();
  }

 private:
  bench::PresentLog& Log;
};

}  // namespace

int main(int Argc, char** Argv) {
  const int Blips = Argc > 1 ? std::atoi(Argv[1]) : 0;
  if (Argc > 2 || (Argc == 2 && (Blips < 1 || Blips > 19))) {
    std::fprintf(stderr, "usage: zintel_measured_game [BLIPS (1 to 19)]\n");
    return 2;
  }
  bench::PresentLog Log;
  try {
    PictureSet Pictures = LoadPictures();
    const IconImage Icon = LoadIcon();
    SdlPlatform Screen(Icon);
    RecordingPlatform Recorder(Screen, Log);
    Form1 Form(Recorder, std::move(Pictures));
    if (Blips == 0) {
      RunGame(Form, Screen);
    } else {
      Form.Form_Load();
      Form.State.BestScore = 2 * (Blips - 1);
      Form.State.Score = Form.State.BestScore;
      GrowBlipCount(Form.State);
      RunLoadedGame(Form, Screen);
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_measured_game: %s\n", E.what());
    return 1;
  }
  Log.HandOver();
  return 0;
}
