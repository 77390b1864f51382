// The real game, exactly as the zintel executable plays it, with one thing added from outside
// its code: a Platform in front of the SDL window that passes every call on unchanged and notes
// the moment each tick's picture has gone onto the screen. zintel_measure reads those moments.
// Takes no arguments, like the game.

#include <cstdio>
#include <exception>
#include <utility>

#include "app/Form1.h"
#include "app/ForwardingPlatform.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "bench/PresentLog.h"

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

int main() {
  bench::PresentLog Log;
  try {
    PictureSet Pictures = LoadPictures();
    const IconImage Icon = LoadIcon();
    SdlPlatform Screen(Icon);
    RecordingPlatform Recorder(Screen, Log);
    Form1 Form(Recorder, std::move(Pictures));
    RunGame(Form, Screen);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zintel_measured_game: %s\n", E.what());
    return 1;
  }
  Log.HandOver();
  return 0;
}
