#pragma once
// The game's only window and everything it owns: the state, the canvas, the pictures, the
// labels and the timer's interval. The window system calls the handlers one at a time.

#include <cstdint>

#include "app/Platform.h"
#include "display/Canvas.h"
#include "display/Labels.h"
#include "display/PictureArray.h"
#include "game/GameState.h"
#include "game/Random.h"

namespace zintel {

inline constexpr int CanvasWidthPixels = 108;
inline constexpr int CanvasHeightPixels = 103;

class Form1 {
 public:
  Form1(Platform& Window, PictureSet Pictures);

  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  void Timer1_Timer();

  GameState State;
  Canvas Picture1{CanvasWidthPixels, CanvasHeightPixels};
  PictureArray picBG;
  LabelSet Labels;
  int Timer1Interval = 12;  // the interval the timer is created with

 private:
  Platform& Window;
  Random Rnd;
};

}  // namespace zintel
