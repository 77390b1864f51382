// Writes the games kept in tests/replays/, each played by a scripted player on the game's own
// window object and recorded by the game's own recorder, as --record records a game on screen:
//
//   ending.replay               a chasing player through the twenty blips to the ending
//   pauses-and-gravity.replay   pauses, and gravity switched on and off, paused and not, ended by Esc
//   clamps.replay               floods of presses against both clamps, and keys the game ignores
//   hour.replay                 more than an hour of play at 12 ms, ended by Esc
//
//   zintel_make_replays FOLDER [FUZZ_FOLDER]
//
// and, given FUZZ_FOLDER, a short whole game there for the reader's fuzzer to start from.
//
// Run it only to make the games afresh, for a change of the format: the point of the kept files
// is that today's build must play the games they hold.

#include <cstdio>
#include <functional>
#include <string>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/input/KeyCodes.h"
#include "app/replay/Recorder.h"
#include "assets/Pictures.h"
#include "tests/soak/Chaser.h"

namespace {

using namespace zintel;

// One game: its clock and screen, and a player who is asked before each tick for the presses.
void Make(const std::string& Path, int Clock, int ScreenWidthPixels,
          const std::function<void(Form1&, long Tick)>& Player) {
  NullPlatform Window(ScreenWidthPixels * TwipsPerPixel, ScreenWidthPixels * 3 / 4 * TwipsPerPixel, Clock);
  Form1 Form(Window, LoadPictures());
  std::string Refusal;
  const std::unique_ptr<ReplayFile> File = ReplayFile::Create(Path, Refusal);
  if (!File) {
    std::fprintf(stderr, "%s\n", Refusal.c_str());
    std::exit(2);
  }
  Recorder Rec(*File);
  Form.Listener = &Rec;
  Form.Form_Load();
  constexpr long Longest = 400000;
  for (long Tick = 0; !Window.Unloaded && !Rec.Closed(); ++Tick) {
    if (Tick == Longest) {
      std::fprintf(stderr, "%s: the game has not ended after %ld ticks\n", Path.c_str(), Longest);
      std::exit(1);
    }
    Player(Form, Tick);
    if (!Window.Unloaded) Form.Timer1_Timer();
  }
  Rec.Close(Form.State);
  std::printf("%s: score %d best %d blips %d\n", Path.c_str(), Form.State.Score, Form.State.BestScore,
              Form.State.BlipCount);
}

void Chase(Form1& Form, long Tick, long Every) {
  if (Tick % Every != 0) return;
  if (const int16_t Key = watch::ChaseKey(Form.State); Key != 0) Form.Form_KeyDown(Key, 0);
}

// A player quicker than any key repeats, who puts the paddle under the lowest falling ball before
// every tick, however many presses that takes.
void Reach(Form1& Form) {
  for (int I = 0; I < 120; ++I) {
    const int16_t Key = watch::ChaseKey(Form.State);
    if (Key == 0) return;
    Form.Form_KeyDown(Key, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: zintel_make_replays FOLDER [FUZZ_FOLDER]\n");
    return 2;
  }
  const std::string Folder = argv[1];
  // 12:34:56 on an 800-pixel screen.
  Make(Folder + "/ending.replay", 45296, 800, [](Form1& Form, long /*Tick*/) { Reach(Form); });
  // 01:00:00 on a 640-pixel screen, at 10 ms.
  Make(Folder + "/pauses-and-gravity.replay", 3600, 640, [](Form1& Form, long Tick) {
    Chase(Form, Tick, 3);
    const long Phase = Tick % 900;
    if (Phase == 300 || Phase == 360) Form.Form_KeyDown(KeyP, 0);
    // Gravity on and off again while paused, then on for a stretch of play and off.
    if (Phase == 320 || Phase == 330 || Phase == 600 || Phase == 700) Form.Form_KeyDown(KeyS, 0);
    if (Tick == 8100) Form.Form_KeyDown(KeyEscape, 0);
  });
  // 23:59:59 on a 1024-pixel screen, at 16 ms.
  Make(Folder + "/clamps.replay", 86399, 1024, [](Form1& Form, long Tick) {
    const long Phase = Tick % 400;
    if (Phase < 20) {
      for (int I = 0; I < 40; ++I) Form.Form_KeyDown(KeyLeft, 0);
    } else if (Phase >= 200 && Phase < 220) {
      for (int I = 0; I < 40; ++I) Form.Form_KeyDown(KeyRight, 0);
    } else {
      Chase(Form, Tick, 2);
    }
    // Keys the game hears and ignores: the other arrows, a lower-case p, a key code past any key.
    if (Phase == 100) {
      for (const int16_t Key : {38, 40, 112, 0, -1, 32767}) Form.Form_KeyDown(Key, 0);
    }
    if (Tick == 4100) Form.Form_KeyDown(KeyEscape, 0);
  });
  // Midnight on an 800-pixel screen, at 12 ms: 310,000 ticks are an hour and two minutes. A player
  // who plays well up to ten blips and then tires, so the game never collapses.
  Make(Folder + "/hour.replay", 0, 800, [](Form1& Form, long Tick) {
    if (Form.State.BlipCount < 10) {
      Reach(Form);
    } else {
      Chase(Form, Tick, 8);
    }
    if (Tick == 310000) Form.Form_KeyDown(KeyEscape, 0);
  });
  if (argc == 3) {
    Make(std::string(argv[2]) + "/short-game", 1, 800, [](Form1& Form, long Tick) {
      Chase(Form, Tick, 3);
      if (Tick == 500 || Tick == 520) Form.Form_KeyDown(KeyP, 0);
      if (Tick == 1100) Form.Form_KeyDown(KeyEscape, 0);
    });
  }
  return 0;
}
