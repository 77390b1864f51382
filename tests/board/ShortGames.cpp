#include "tests/board/ShortGames.h"

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/input/KeyCodes.h"
#include "app/replay/Recorder.h"
#include "assets/Pictures.h"
#include "tests/soak/Chaser.h"

namespace zintel::board::testing {

std::string ShortGame(int Clock, long Ticks) {
  static const PictureSet Pictures = LoadPictures();
  NullPlatform Window(800 * TwipsPerPixel, 600 * TwipsPerPixel, Clock % 86400);
  Form1 Form(Window, Pictures);
  ReplayText Text;
  Recorder Rec(Text);
  Form.Listener = &Rec;
  Form.Form_Load();
  for (long Tick = 0; !Window.Unloaded && !Rec.Closed(); ++Tick) {
    if (Tick % 2 == 0) {
      if (const int16_t Key = watch::ChaseKey(Form.State); Key != 0) Form.Form_KeyDown(Key, 0);
    }
    if (Tick == Ticks) Form.Form_KeyDown(KeyEscape, 0);
    if (!Window.Unloaded) Form.Timer1_Timer();
  }
  Rec.Close(Form.State);
  return Text.Text;
}

}  // namespace zintel::board::testing
